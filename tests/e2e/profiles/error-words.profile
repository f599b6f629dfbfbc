# Values that contain the word "error" in other cases, and one that contains it as it is.
ro.product.name = ew
ro.product.model = ERROR-Proof Phone
ro.product.device = ew
ro.product.manufacturer = maker with an error inside
ro.bootloader = Error 42 ERROR
ro.build.version.release = 10
ro.cid = 22222222
ro.baseband = B1
rooted = no
kernel = 5.4.0
screen = quadrants 720x1280
# the screen tool runs only when the pushed file is the program's own
fb2png = ../../../data/fb2png
