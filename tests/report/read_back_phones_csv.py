# The sample CSV of make_sample_phones_report read back by Python's csv module:
# every cell must be what was meant, the formula-like ones with the apostrophe
# that keeps a spreadsheet from running them. Usage: read_back_phones_csv.py FILE
import csv
import sys

MEANT = [
    ["型号", "序列号", "状态", "连接", "Android", "电量", "ROOT", "电池温度", "内核版本", "SDK 级别"],
    ['演示手机 "Pro"', "QV7-0042", "就绪", "USB", "14", "87%", "否", "'-5.0 °C",
     "Linux version 6.1.25, android14\n#1 SMP PREEMPT", ""],
    ["'=HYPERLINK(\"http://x\")", "192.168.1.5:5555", "就绪", "192.168.1.5:5555", "11", "'@SUM(A1)", "是",
     "'+1", "", "30"],
    ["<script>alert(1)</script>", "0123ABCD", "未授权：请在手机上允许 USB 调试", "USB", "", "", "", "", "", ""],
]

raw = open(sys.argv[1], "rb").read()
ok = True
if not raw.startswith(b"\xef\xbb\xbf"):
    print("no byte-order mark")
    ok = False
# a record ends with CRLF; the one line break inside a value is a bare LF
crlf = raw.count(b"\r\n")
if crlf != len(MEANT) or not raw.endswith(b"\r\n"):
    print(f"{crlf} CRLF, meant {len(MEANT)}, the last at the end")
    ok = False
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f, strict=True))
if len(rows) != len(MEANT):
    print(f"{len(rows)} rows, meant {len(MEANT)}")
    ok = False
for i, (row, want) in enumerate(zip(rows, MEANT)):
    if row != want:
        print(f"row {i}: {row!r}\n  meant {want!r}")
        ok = False
sys.exit(0 if ok else 1)
