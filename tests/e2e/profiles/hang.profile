# A root manager that waits for a tap on the phone: "su -c id" never answers.
ro.product.name = hang
ro.product.model = Hang Phone
ro.product.device = hang
ro.product.manufacturer = Slow
ro.bootloader = H1
ro.build.version.release = 9
ro.cid = 33333333
ro.baseband = HB1
rooted = yes
kernel = 4.9.0
screen = quadrants 480x800
delay.su = 600000
# the screen tool runs only when the pushed file is the program's own
fb2png = ../../../data/fb2png
