# A phone whose owner never allows this computer: it answers the handshake with
# an AUTH token and takes no signature and no key. The bridge lists it as
# "unauthorized" and every command prints "error: device unauthorized.".
state = unauthorized
ro.product.name = x1pro
ro.product.model = 测试手机 X1
ro.product.device = x1
ro.product.manufacturer = Qelvo
serial = QX1A2B3C4D
rooted = yes
screen = quadrants 1080x2400
