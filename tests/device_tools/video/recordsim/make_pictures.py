#!/usr/bin/env python3
"""Writes pictures.inc: one key picture interval (25 pictures) of real H.264 and H.265 streams per
B-frame structure, in decoding order, each picture cut to its parameter sets and the start of its
slice headers (all a parser needs for the picture order count), with its place in presentation order.
Run from this folder: ./make_pictures.py > pictures.inc (needs ffmpeg with libx264 and libx265)."""
import json
import subprocess
import tempfile

GOP = 25
STRUCTURES = [  # name, x264 options, x265 options
    ("none", "bframes=0", "bframes=0"),
    ("two", "bframes=2:b-pyramid=none", "bframes=2:b-pyramid=0"),
    ("pyramid3", "bframes=3:b-pyramid=normal", "bframes=3:b-pyramid=1"),
    ("pyramid4", "bframes=4:b-pyramid=normal", "bframes=4:b-pyramid=1"),
]


def nal_units(data):
    starts = []
    i = 0
    while i + 3 <= len(data):
        if data[i:i + 3] == b"\0\0\1":
            starts.append(i + 3)
            i += 3
        else:
            i += 1
    units = []
    for k, s in enumerate(starts):
        end = starts[k + 1] - 3 if k + 1 < len(starts) else len(data)
        while end > s and data[end - 1] == 0:
            end -= 1
        units.append(data[s:end])
    return units


def cut(data, hevc):
    out = b""
    for unit in nal_units(data):
        kind = (unit[0] >> 1) & 0x3F if hevc else unit[0] & 0x1F
        if (hevc and kind in (32, 33, 34)) or (not hevc and kind in (7, 8)):
            out += b"\0\0\0\1" + unit
        elif (hevc and kind < 32) or (not hevc and kind in (1, 5)):
            out += b"\0\0\0\1" + unit[:24]
    return out


def structure(codec, options):
    with tempfile.NamedTemporaryFile(suffix=".ts") as ts:
        common = "keyint=%d:min-keyint=%d:scenecut=0:b-adapt=0" % (GOP, GOP)
        if codec == "libx265":
            params = ["-x265-params", common + ":open-gop=0:log-level=error:frame-threads=1:" + options]
        else:
            params = ["-x264-params", common + ":open-gop=0:" + options]
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x64:rate=25",
                        "-frames:v", str(3 * GOP), "-threads", "1", "-pix_fmt", "yuv420p", "-c:v", codec] + params
                       + ["-f", "mpegts", ts.name], check=True)
        probe = subprocess.run(["ffprobe", "-v", "error", "-show_packets", "-show_data", "-of", "json",
                                ts.name], check=True, capture_output=True, text=True)
    packets = json.loads(probe.stdout)["packets"]
    keys = [i for i, p in enumerate(packets) if "K" in p["flags"]]
    gop = packets[keys[1]:keys[2]]
    assert len(gop) == GOP
    start = min(int(p["pts"]) for p in gop)
    rows = []
    for p in gop:
        data = bytes.fromhex("".join(line.split(":")[1][:40].replace(" ", "")
                                     for line in p["data"].strip().split("\n")))
        shown = (int(p["pts"]) - start) // 3600
        rows.append((cut(data, codec == "libx265").hex(), shown, "K" in p["flags"]))
    return rows


print("// Made by make_pictures.py: picture bytes (hex), place in presentation order, key picture.")
for codec, name in (("libx264", "h264"), ("libx265", "h265")):
    for label, x264, x265 in STRUCTURES:
        rows = structure(codec, x264 if codec == "libx264" else x265)
        print("const PictureTemplate k_%s_%s[] = {" % (name, label))
        for data, shown, key in rows:
            print('    { "%s", %d, %s },' % (data, shown, "true" if key else "false"))
        print("};")
