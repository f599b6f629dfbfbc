# The stand-in's phone in the "no-wifi" mode: Wi-Fi on, but wlan0 has no
# address, so "ip -f inet addr show wlan0" prints nothing.
ro.product.name = standin
ro.product.model = Stand-in Phone
ro.product.device = standin
wifi.ipv4 = ""
