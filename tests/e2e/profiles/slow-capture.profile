# A phone whose screen tool takes 4 s, and whose CID takes 3 s to read.
ro.product.name = slow
ro.product.model = Slow Capture
ro.product.device = slow
ro.product.manufacturer = Slow
ro.bootloader = S1
ro.build.version.release = 13
ro.cid = 44444444
ro.baseband = SB1
rooted = no
kernel = 6.1.0
screen = quadrants 1080x2400
delay.fb2png = 4000
delay.getprop.ro.cid = 3000
# the screen tool runs only when the pushed file is the program's own
fb2png = ../../../data/fb2png
