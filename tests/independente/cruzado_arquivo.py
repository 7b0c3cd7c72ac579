#!/usr/bin/env python3
"""Crossed checks of the archive format between the component and formato_arquivo.py.

  cruzado_arquivo.py <ferramenta_arquivo> <work folder> cpp-para-python
      the component packs, the independent reader verifies every member byte for byte
  cruzado_arquivo.py <ferramenta_arquivo> <work folder> python-para-cpp
      the independent writer packs (every level, raw registry, gaps), the component unpacks
"""

import os
import random
import shlex
import shutil
import subprocess
import sys

import formato_arquivo

# What runs the component's tool when it was built for another system (e.g. "wine").
EMULADOR = shlex.split(os.environ.get("QUENVARA_EMULADOR", ""))


def sample_files(folder):
    generator = random.Random(7)
    line = "1;0001;TAURUS;REVOLVER;RT 85;.38 SPL;" + "X" * 440 + ";SP\r\n"
    contents = {
        "UF.txt": b"SP\r\nRJ\r\nMG\r\n",
        "Marcas.txt": b"".join(b"MARCA %d\r\n" % (i % 17) for i in range(400)),
        "vazio.txt": b"",
        "ruido.bin": bytes(generator.randrange(256) for _ in range(5000)),
        "Ção.txt": "Conceição, São Paulo\r\n".encode("cp1252"),
        "temp.1": (line * 150).encode("cp1252"),
    }
    os.makedirs(folder)
    paths = []
    for name, content in contents.items():
        path = os.path.join(folder, name)
        with open(path, "wb") as handle:
            handle.write(content)
        paths.append(path)
    return paths


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit("failed: %s\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def same_bytes(path_a, path_b):
    with open(path_a, "rb") as a, open(path_b, "rb") as b:
        return a.read() == b.read()


def main(tool, work, mode):
    shutil.rmtree(work, ignore_errors=True)
    sources = sample_files(os.path.join(work, "fontes"))
    script = os.path.abspath(formato_arquivo.__file__)

    if mode == "cpp-para-python":
        archive = os.path.join(work, "cpp.lst")
        run(EMULADOR + [tool, "pack", archive] + sources)
        run([sys.executable, script, "compare", archive] + sources)
        print(run([sys.executable, script, "list", archive]), end="")
        out = os.path.join(work, "python-saida")
        run([sys.executable, script, "unpack", archive, out])
        for source in sources:
            if not same_bytes(source, os.path.join(out, os.path.basename(source))):
                raise SystemExit("differs after unpacking: " + source)
        return 0

    if mode == "python-para-cpp":
        variants = [["--level", "0"], ["--level", "1"], ["--level", "2"], ["--level", "3"],
                    ["--raw-registry"], ["--gaps"]]
        for number, options in enumerate(variants):
            archive = os.path.join(work, "python%d.lst" % number)
            run([sys.executable, script, "pack"] + options + [archive] + sources)
            out = os.path.join(work, "cpp-saida%d" % number)
            run(EMULADOR + [tool, "unpack", archive, out])
            names = sorted(os.listdir(out))
            expected = sorted(os.path.basename(source) for source in sources)
            if names != expected:
                raise SystemExit("%s: members %s, expected %s" % (options, names, expected))
            for source in sources:
                if not same_bytes(source, os.path.join(out, os.path.basename(source))):
                    raise SystemExit("%s: differs: %s" % (options, source))
            print("%s: %d members alike" % (" ".join(options), len(sources)))
        return 0

    raise SystemExit("unknown mode " + mode)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
