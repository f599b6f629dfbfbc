# The phone of scripts/run --demo: a rooted phone whose every value can be
# read, with a home screen of app icons (drawn by the emulated phone itself).
ro.product.name = q7demo
ro.product.model = 演示手机 Q7
ro.product.device = q7
ro.product.manufacturer = Qelvo
serial = QDEMO0001
ro.bootloader = Q7-BL-1.04
ro.build.version.release = 12
ro.cid = 00000000
ro.baseband = M8550-DEMO-0412
rooted = yes
kernel = 5.10.110-demo
screen = home 1080x2400
# its state, as its own tools tell it (the more-facts command)
ro.build.version.security_patch = 2022-08-05
ro.build.version.sdk = 31
ro.build.display.id = Q7.220805.012 release-keys
ro.build.fingerprint = qelvo/q7demo/q7:12/Q7.220805.012/412:user/release-keys
ro.product.cpu.abilist = arm64-v8a,armeabi-v7a,armeabi
ro.board.platform = taro
ro.boot.verifiedbootstate = orange
ro.boot.vbmeta.device_state = unlocked
wm.size = 1080x2400
wm.density = 420
battery.level = 87
battery.status = 2
battery.health = 2
battery.temperature = 315
battery.voltage = 4123
memory.total = 11853244
data.size = 239025328
data.used = 98765432
data.free = 140128512
selinux = Enforcing
uptime = 277509.43 1987311.65
wifi.ipv4 = 192.168.31.87/24
