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
# its state, as its own tools tell it (the more-facts command)
ro.build.version.security_patch = 2024-03-05
ro.build.version.sdk = 34
ro.build.display.id = SI14.240305.001 release-keys
ro.build.fingerprint = qelvo/standin/standin:14/SI14.240305.001/7:user/release-keys
ro.product.cpu.abilist = arm64-v8a
ro.board.platform = kalama
ro.boot.verifiedbootstate = green
ro.boot.flash.locked = 1
wm.size = 1080x2400
wm.density = 440
battery.level = 87
battery.status = 2
battery.health = 2
battery.temperature = 315
battery.voltage = 4123
# its battery's wear, in the power-supply files that the shell may read
battery.cycle_count = 523
battery.charge_full = 3650000
battery.charge_full_design = 4000000
memory.total = 7961232
data.size = 115084720
data.used = 48327616
data.free = 66625424
selinux = Enforcing
uptime = 277509.43 1987311.65
wifi.ipv4 = 192.168.31.87/24
screen = quadrants 1080x2400
# the screen tool runs only when the pushed file is the program's own
fb2png = ../../../data/fb2png
