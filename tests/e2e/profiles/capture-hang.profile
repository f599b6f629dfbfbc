# A phone whose screen tool never ends (a frame buffer that cannot be read):
# every capture runs into the program's limit.
ro.product.name = stuck
ro.product.model = Stuck Screen
ro.product.device = stuck
ro.product.manufacturer = Slow
ro.bootloader = SS1
ro.build.version.release = 10
ro.cid = 55555555
ro.baseband = SSB1
rooted = no
kernel = 4.14.0
screen = quadrants 480x800
delay.fb2png = 600000
# the screen tool runs only when the pushed file is the program's own
fb2png = ../../../data/fb2png
