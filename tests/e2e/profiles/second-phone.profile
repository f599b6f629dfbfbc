# A second phone beside the rooted one (started on port 5557, the bridge calls
# it emulator-5556): every value differs from rooted.profile's, so a test can
# tell which phone was read. Unrooted, with a smaller quadrant screen.
ro.product.name = m9lite
ro.product.model = 第二手机 M9
ro.product.device = m9
ro.product.manufacturer = Vantor
serial = VM9Z8Y7X6W
ro.bootloader = M9-BL-0.31
ro.build.version.release = 13
ro.cid = 22222222
ro.baseband = M9-RADIO-7731
rooted = no
kernel = 5.15.94-m9
screen = quadrants 720x1600
# the screen tool runs only when the pushed file is the program's own
fb2png = ../../../data/fb2png
# its power-supply files are not the shell's to read (a newer Android)
battery.files = denied
