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
# its state, as its own tools tell it (the more-facts command): a bootloader
# left open for the root
ro.build.version.security_patch = 2021-06-01
ro.build.version.sdk = 30
ro.build.display.id = X1.210601.007 release-keys
ro.build.fingerprint = qelvo/x1pro/x1:11/X1.210601.007/2107:user/release-keys
ro.product.cpu.abilist = arm64-v8a,armeabi-v7a,armeabi
ro.board.platform = lito
ro.boot.verifiedbootstate = orange
ro.boot.flash.locked = 0
wm.size = 1080x2400
wm.density = 440
battery.level = 76
battery.status = 3
battery.health = 2
battery.temperature = 298
battery.voltage = 3961
# its battery's wear, in the power-supply files that the shell may read
battery.cycle_count = 318
battery.charge_full = 4390000
battery.charge_full_design = 4500000
memory.total = 7767420
data.size = 115084720
data.used = 48327616
data.free = 66625424
selinux = Enforcing
uptime = 1209725.90 8990212.33
wifi.ipv4 = 192.168.1.23/24
