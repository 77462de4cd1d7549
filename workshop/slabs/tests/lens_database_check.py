"""Compares the cameras and lenses the lens correction lists with lensfun's packaged database
files, read here with Python's own XML parser.

usage: lens_database_check.py DATA_DIR LANGUAGE LENSES < lines "maker<TAB>cameras"

Each line of the input names a maker the camera list shows and how many of its cameras it
lists. Every maker of the files must be there with exactly its cameras, and LENSES must be the
number of lenses. A camera's maker is the text lensfun gives for the messages' LANGUAGE (two
letters): the entry in that language, else the English one, else the one without a language;
letter case kept. Lenses of the same maker and model whose crop factors differ by less than a
hundredth are one lens to lensfun, which merges their entries (the files hold such pairs for two
mounts of one lens).
"""
import collections
import glob
import os
import sys
import xml.etree.ElementTree as ET


def text_in(element, tag, language):
    texts = {child.attrib.get("lang"): (child.text or "").strip() for child in element.findall(tag)}
    for key in (language, "en", None):
        if key in texts:
            return texts[key]
    return None


def main():
    data_dir, language, lenses = sys.argv[1], sys.argv[2], int(sys.argv[3])
    cameras = collections.Counter()
    lens_crops = collections.defaultdict(list)
    for path in sorted(glob.glob(os.path.join(data_dir, "*.xml"))):
        root = ET.parse(path).getroot()
        for camera in root.findall("camera"):
            maker = text_in(camera, "maker", language)
            cameras[maker if maker else "?"] += 1
        for lens in root.findall("lens"):
            name = (text_in(lens, "maker", None), text_in(lens, "model", None))
            lens_crops[name].append(float(lens.findtext("cropfactor") or "0"))
    listed = collections.Counter()
    for line in sys.stdin.read().splitlines():
        if line:
            maker, count = line.rsplit("\t", 1)
            listed[maker] += int(count)
    faults = []
    if not cameras:
        faults.append(f"no cameras in {data_dir}")
    for maker in sorted(set(cameras) | set(listed)):
        if cameras[maker] != listed[maker]:
            faults.append(f"{maker!r}: {listed[maker]} cameras listed, {cameras[maker]} in the files")
    lens_count = 0
    for crops in lens_crops.values():
        crops.sort()
        lens_count += 1 + sum(1 for a, b in zip(crops, crops[1:]) if b - a >= 0.01)
    if lenses != lens_count:
        faults.append(f"{lenses} lenses listed, {lens_count} in the files")
    if faults:
        sys.exit("\n".join(faults[:20]))


if __name__ == "__main__":
    main()
