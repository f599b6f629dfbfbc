# An unrooted phone: su is not found; values with blanks around them.
ro.product.name = a52
ro.product.model = "  Galaxy Test A52  "
ro.product.device = a52q
ro.product.manufacturer = TestMaker
serial = R58N70ABCDE
ro.bootloader = A525FXXU4BVJ1
ro.build.version.release = 12
ro.cid = "   "
ro.baseband = " A525FXXU4BVJ1 "
rooted = no
kernel = 4.14.190-25818860-abA525FXXU4BVJ1
screen = quadrants 1080x2400
# the screen tool runs only when the pushed file is the program's own
fb2png = ../../../data/fb2png
