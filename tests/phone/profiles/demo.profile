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
