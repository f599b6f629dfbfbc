# A phone that takes the link but never finishes the handshake: it reads the
# host's CNXN and stays silent. The bundled bridge lists it as "connecting", and
# commands print "error: device still connecting".
state = offline
ro.product.name = x1pro
ro.product.model = 测试手机 X1
ro.product.device = x1
ro.product.manufacturer = Qelvo
serial = QX1A2B3C4D
rooted = yes
screen = quadrants 1080x2400
