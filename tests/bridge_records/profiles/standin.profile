# The stand-in's phone (tests/standin, every mode but "two-phones"' second and
# "demo"): rooted, a screen of four coloured quadrants. The records of the
# states with one phone are made with it.
ro.product.name = standin
ro.product.model = Stand-in Phone
ro.product.device = standin
ro.product.manufacturer = Qelvo
ro.bootloader = SI-BL-1
ro.build.version.release = 14
ro.cid = 22222222
ro.baseband = SI-RADIO-7
rooted = yes
kernel = 6.1.0-standin
screen = quadrants 1080x2400
# the screen tool runs only when the pushed file is the program's own
fb2png = ../../../data/fb2png
