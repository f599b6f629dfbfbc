# A rooted phone with a Chinese model name and a screen of four coloured quadrants.
ro.product.name = x1pro
ro.product.model = 测试手机 X1
ro.product.device = x1
ro.product.manufacturer = Qelvo
serial = QX1A2B3C4D
ro.bootloader = X1-BL-2.07
ro.build.version.release = 11
ro.cid = 11111111
ro.baseband = 21C20B686S000C000
rooted = yes
kernel = 4.19.157-perf+
screen = quadrants 1080x2400
# the screen tool runs only when the pushed file is the program's own
fb2png = ../../../data/fb2png
