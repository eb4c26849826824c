"""Prints, in hex, where the exception tables begin in a 32-bit module's
.text section, or nothing when it has none.

    exception_tables.py MODULE

The linker puts them at the end of .text, behind all code; read as
instructions, their bytes can look like anything, so a check of the code
stops where they begin. They are found through the frame descriptions
(.eh_frame): the lowest pointer to a function's tables is their start."""

import struct
import sys


def sections(image):
    header = struct.unpack_from("<I", image, 0x3C)[0]
    count = struct.unpack_from("<H", image, header + 6)[0]
    optional_size = struct.unpack_from("<H", image, header + 20)[0]
    base = struct.unpack_from("<I", image, header + 24 + 28)[0]
    found = {}
    for index in range(count):
        entry = header + 24 + optional_size + 40 * index
        name = image[entry:entry + 8].rstrip(b"\0").decode("ascii", "replace")
        virtual_size, address, raw_size, raw_offset = struct.unpack_from("<IIII", image, entry + 8)
        found[name] = (base + address, image[raw_offset:raw_offset + min(virtual_size, raw_size)])
    return found


def uleb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


class Frames:
    """The frame descriptions at `address`, as the unwinder reads them."""

    def __init__(self, address, data):
        self.address = address
        self.data = data

    def pointer(self, at, encoding):
        form = encoding & 0x0F
        if form in (0x00, 0x03):
            value, size = struct.unpack_from("<I", self.data, at)[0], 4
        elif form == 0x0B:
            value, size = struct.unpack_from("<i", self.data, at)[0], 4
        elif form == 0x02:
            value, size = struct.unpack_from("<H", self.data, at)[0], 2
        else:
            raise SystemExit(f"pointer encoding {encoding:#x} not known")
        if encoding & 0x70 == 0x10:  # relative to where it stands
            value += self.address + at
        return value & 0xFFFFFFFF, at + size

    def common(self, at):
        """Of a CIE: its augmentation, FDE pointer and table pointer encodings."""
        at += 5  # identifier and version
        end = self.data.index(b"\0", at)
        augmentation = self.data[at:end].decode("ascii")
        at = end + 1
        _, at = uleb128(self.data, at)  # code alignment
        _, at = uleb128(self.data, at)  # data alignment
        at += 1  # return address register
        pointers, tables = 0x00, None
        if augmentation.startswith("z"):
            _, at = uleb128(self.data, at)
            for letter in augmentation[1:]:
                if letter == "R":
                    pointers, at = self.data[at], at + 1
                elif letter == "L":
                    tables, at = self.data[at], at + 1
                elif letter == "P":
                    personality, at = self.data[at], at + 1
                    _, at = self.pointer(at, personality)
        return augmentation, pointers, tables

    def table_starts(self):
        """The pointer of every function that has exception tables."""
        commons = {}
        at = 0
        while at + 4 <= len(self.data):
            length = struct.unpack_from("<I", self.data, at)[0]
            if length == 0:
                break
            body = at + 4
            identifier = struct.unpack_from("<I", self.data, body)[0]
            if identifier == 0:
                commons[at] = self.common(body)
            else:
                augmentation, pointers, tables = commons[body - identifier]
                _, rest = self.pointer(body + 4, pointers)  # the function
                _, rest = self.pointer(rest, pointers & 0x0F)  # its length
                if "L" in augmentation and tables is not None:
                    _, rest = uleb128(self.data, rest)
                    start, _ = self.pointer(rest, tables)
                    if start:
                        yield start
            at = body + length


def main():
    with open(sys.argv[1], "rb") as module:
        found = sections(module.read())
    frames = found.get(".eh_fram") or found.get(".eh_frame")
    if frames:
        starts = list(Frames(*frames).table_starts())
        if starts:
            print(f"{min(starts):#x}")


if __name__ == "__main__":
    main()
