# The stand-in's second phone in the "two-phones" mode (port 5557, the bridge
# calls it emulator-5556): unrooted, every value other than the first phone's,
# without Wi-Fi (neither ip nor ifconfig answers), and its battery's files
# refused to the shell (its wear unknown).
# (The stand-in's screen for it, white above and black below, is never recorded.)
ro.product.name = second
ro.product.model = Second Phone
ro.product.device = second
ro.product.manufacturer = Velto
ro.bootloader = SP-BL-2
ro.build.version.release = 12
ro.cid = 33333333
ro.baseband = SP-RADIO-2
rooted = no
kernel = 5.15.0-second
# its state, as its own tools tell it (the more-facts command)
ro.build.version.security_patch = 2022-05-01
ro.build.version.sdk = 31
ro.build.display.id = SP12.220501.003 release-keys
ro.build.fingerprint = velto/second/second:12/SP12.220501.003/3:user/release-keys
ro.product.cpu.abilist = armeabi-v7a,armeabi
ro.board.platform = mt6765
ro.boot.verifiedbootstate = yellow
ro.boot.vbmeta.device_state = locked
wm.size = 720x1600
wm.density = 320
battery.level = 41
battery.status = 3
battery.health = 3
battery.temperature = 452
battery.voltage = 3702
battery.cycle_count = 871
battery.charge_full = 3120000
battery.charge_full_design = 5000000
battery.files = denied
memory.total = 2894260
data.size = 52350176
data.used = 21447348
data.free = 30756444
selinux = Permissive
uptime = 4212.56 15530.12
