# The stand-in's second phone in the "two-phones" mode (port 5557, the bridge
# calls it emulator-5556): unrooted, every value other than the first phone's.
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
