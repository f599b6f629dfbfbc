# The stand-in's phone in the "offline" mode: it never finishes the handshake,
# so the bridge lists it "connecting" and refuses every command.
state = offline
ro.product.name = standin
ro.product.model = Stand-in Phone
ro.product.device = standin
