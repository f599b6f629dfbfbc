# The stand-in's phone in the "unauthorized" mode: it takes no key, so the
# bridge lists it "unauthorized" and refuses every command.
state = unauthorized
ro.product.name = standin
ro.product.model = Stand-in Phone
ro.product.device = standin
