#!/usr/bin/env python3
"""An independent reader and writer of the program's archive format.

Layout (little-endian, sizes and offsets signed 32-bit):
  member data from offset 0, each at its entry's DataOffset;
  the registry at RegistryOffset: EntryCount entries of 532 bytes, one zlib stream or raw;
  a 36-byte trailer at the end of the file:
    ArchiveCrc u32 (CRC-32 of every byte before the trailer), EntryCount, FormatMark (1),
    RegistrySize, RegistryOffset, RegistryCompressed u8, 15 reserved bytes.
  Entry: FileName (length byte + 255), FilePath (length byte + 255), FileSize, StoredSize,
    DataOffset, FileCrc u32, StoredRaw u8, Level u8, 2 reserved bytes.
Texts are cp1252.

Usage:
  formato_arquivo.py list <archive>                  print and verify every member
  formato_arquivo.py unpack <archive> <folder>       write every member into folder
  formato_arquivo.py pack [--level N] [--raw-registry] [--gaps] <archive> <files...>
  formato_arquivo.py compare <archive> <files...>    the archive holds exactly these files
"""

import os
import struct
import sys
import zlib

TRAILER = struct.Struct("<IiiiiB15x")
ENTRY_SIZE = 532
NUMBERS = struct.Struct("<iiiIBB2x")
LEVELS = {0: 0, 1: 1, 2: -1, 3: 9}


def _crc_table():
    table = []
    for n in range(256):
        value = n
        for _ in range(8):
            value = (value >> 1) ^ 0xEDB88320 if value & 1 else value >> 1
        table.append(value)
    return table


CRC_TABLE = _crc_table()


def crc32(data, crc=0):
    register = crc ^ 0xFFFFFFFF
    for byte in data:
        register = CRC_TABLE[(register ^ byte) & 0xFF] ^ (register >> 8)
    return register ^ 0xFFFFFFFF


class FormatError(Exception):
    pass


def _text(field):
    return field[1:1 + field[0]]


def _field(text):
    text = text[:255]
    return bytes([len(text)]) + text + bytes(255 - len(text))


class Entry:
    def __init__(self, raw):
        self.file_name = _text(raw[0:256])
        self.file_path = _text(raw[256:512])
        (self.file_size, self.stored_size, self.data_offset, self.file_crc, self.stored_raw,
         self.level) = NUMBERS.unpack(raw[512:532])

    @property
    def key(self):
        return self.file_path + self.file_name


def _inflate_exactly(data, size):
    inflater = zlib.decompressobj()
    out = inflater.decompress(data, size)
    if len(out) != size:
        raise FormatError("zlib stream yields %d bytes, %d wanted" % (len(out), size))
    return out


def read_archive(data):
    """Returns the entries and a function giving a member's bytes."""
    if len(data) == 0:
        return [], None
    if len(data) < TRAILER.size:
        raise FormatError("shorter than a trailer")
    (archive_crc, count, _mark, _registry_size, registry_offset,
     compressed) = TRAILER.unpack(data[-TRAILER.size:])
    body = data[:-TRAILER.size]
    if crc32(body) != archive_crc:
        raise FormatError("archive CRC mismatch")
    wanted = count * ENTRY_SIZE
    if compressed:
        registry = _inflate_exactly(data[registry_offset:], wanted)
    else:
        registry = data[registry_offset:registry_offset + wanted]
        if len(registry) != wanted:
            raise FormatError("raw registry is short")
    entries = [Entry(registry[i:i + ENTRY_SIZE]) for i in range(0, wanted, ENTRY_SIZE)]

    def member(entry):
        start = entry.data_offset
        if entry.stored_raw == 1:
            out = data[start:start + entry.file_size]
            if len(out) != entry.file_size:
                raise FormatError("raw member is short")
        else:
            out = _inflate_exactly(data[start:], entry.file_size)
        if crc32(out) != entry.file_crc:
            raise FormatError("member CRC mismatch: %r" % entry.key)
        return out

    return entries, member


def write_archive(files, level=2, raw_registry=False, gaps=False):
    """files: list of (name as cp1252 bytes, content). Paths are not saved."""
    out = bytearray()
    registry = bytearray()
    for name, content in files:
        if gaps:
            out += b"\xA5" * 3
        compressor = zlib.compressobj(LEVELS[level], zlib.DEFLATED, 15, 8,
                                      zlib.Z_DEFAULT_STRATEGY)
        stream = compressor.compress(content) + compressor.flush()
        raw = len(stream) >= len(content)
        stored = content if raw else stream
        registry += _field(name) + _field(b"")
        registry += NUMBERS.pack(len(content), len(stored), len(out), crc32(content),
                                 1 if raw else 0, 0 if raw else level)
        out += stored
    if gaps:
        out += b"\x5A" * 7
    registry_offset = len(out)
    if raw_registry:
        out += registry
        registry_size = 0
    else:
        compressor = zlib.compressobj(LEVELS[level], zlib.DEFLATED, 15, 8,
                                      zlib.Z_DEFAULT_STRATEGY)
        out += compressor.compress(bytes(registry)) + compressor.flush()
        registry_size = len(out) - registry_offset
    out += TRAILER.pack(crc32(out), len(files), 1, registry_size, registry_offset,
                        0 if raw_registry else 1)
    return bytes(out)


def _name_of(path):
    return os.path.basename(path).encode("cp1252")


def _read(path):
    with open(path, "rb") as handle:
        return handle.read()


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command = argv[1]
    if command == "pack":
        level, raw_registry, gaps, rest = 2, False, False, argv[2:]
        while rest and rest[0].startswith("--"):
            option = rest.pop(0)
            if option == "--level":
                level = int(rest.pop(0))
            elif option == "--raw-registry":
                raw_registry = True
            elif option == "--gaps":
                gaps = True
            else:
                raise SystemExit("unknown option " + option)
        archive, sources = rest[0], rest[1:]
        files = [(_name_of(path), _read(path)) for path in sources]
        with open(archive, "wb") as handle:
            handle.write(write_archive(files, level, raw_registry, gaps))
        return 0

    entries, member = read_archive(_read(argv[2]))
    if command == "list":
        for index, entry in enumerate(entries):
            member(entry)
            print("%d\t%s\t%d\t%d\t%08x\t%s" % (index, entry.key.decode("cp1252"),
                                               entry.file_size, entry.stored_size,
                                               entry.file_crc,
                                               "raw" if entry.stored_raw == 1 else "zlib"))
        return 0
    if command == "unpack":
        os.makedirs(argv[3], exist_ok=True)
        for entry in entries:
            target = os.path.join(argv[3], entry.file_name.decode("cp1252"))
            with open(target, "wb") as handle:
                handle.write(member(entry))
        return 0
    if command == "compare":
        expected = [(_name_of(path), _read(path)) for path in argv[3:]]
        found = [(entry.key, member(entry)) for entry in entries]
        if found != expected:
            print("members differ:", [k for k, _ in found], [k for k, _ in expected],
                  file=sys.stderr)
            return 1
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except FormatError as error:
        print("format error:", error, file=sys.stderr)
        sys.exit(1)
