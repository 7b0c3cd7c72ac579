#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/ from small real cases:
the example record files and the shipped lists of the project, a few hand-made record lines
(quotes, line ends, short lines, a byte-order mark), archives in every shape the format allows
(raw and compressed registry, stored paths, gaps between regions, empty members), a real
import file made by quenvara-cli, and faulty values with the lists they are looked up in.

Usage: fuzz/sementes.py <quenvara-cli>     (run from anywhere; rewrites the seed files)
The committed seeds were made with it; the corpus is not grown by the fuzz runs.
"""

import os
import subprocess
import sys
import tempfile
import zlib

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(RAIZ, "tests", "independente"))
import formato_arquivo as formato  # noqa: E402

CORPUS = os.path.join(RAIZ, "fuzz", "corpus")
LISTAS = os.path.join(RAIZ, "data", "listas")
EXEMPLOS = os.path.join(RAIZ, "data", "exemplos")
# In the order a saving writes them.
NOMES_LISTAS = ["Marcas.txt", "PRelacionados.txt", "Calibres.txt", "Modelos.txt",
                "Especies.txt", "Paises.TXT", "UF.txt"]


def le(caminho):
    with open(caminho, "rb") as arquivo:
        return arquivo.read()


def grava(alvo, nome, dados):
    pasta = os.path.join(CORPUS, alvo)
    os.makedirs(pasta, exist_ok=True)
    with open(os.path.join(pasta, nome), "wb") as arquivo:
        arquivo.write(dados)


def listas_lst():
    return formato.write_archive([(n.encode(), le(os.path.join(LISTAS, n))) for n in NOMES_LISTAS])


def com_caminhos():
    """Two members stored with folder paths (as with SavePaths), registry compressed."""
    membros = [(b"\\dados\\", b"a.txt", b"SP\r\nRJ\r\n"), (b"\\dados\\sub\\", b"b.txt", b"")]
    dados, registro = bytearray(), bytearray()
    for caminho, nome, conteudo in membros:
        registro += formato._field(nome) + formato._field(caminho)
        registro += formato.NUMBERS.pack(len(conteudo), len(conteudo), len(dados),
                                         formato.crc32(conteudo), 1, 0)
        dados += conteudo
    inicio = len(dados)
    dados += zlib.compress(bytes(registro))
    dados += formato.TRAILER.pack(formato.crc32(dados), len(membros), 1, len(dados) - inicio,
                                  inicio, 1)
    return bytes(dados)


def registros():
    valida = le(os.path.join(EXEMPLOS, "vendas_validas.csv")).split(b"\n")[0].rstrip(b"\r")
    campos = valida.split(b";")
    grava("carga", "vendas_validas.csv", le(os.path.join(EXEMPLOS, "vendas_validas.csv")))
    grava("carga", "vendas_com_erros.csv", le(os.path.join(EXEMPLOS, "vendas_com_erros.csv")))
    grava("carga", "pequeno.csv", le(os.path.join(RAIZ, "tests", "fixtures", "cli",
                                                  "pequeno.csv")))
    aspas = list(campos)
    aspas[11] = b'"CASA; E CAMPO"'
    aspas[12] = b"'RUA D\"AVILA'"
    grava("carga", "aspas.csv", b";".join(aspas) + b"\r\n" + b";".join(campos[:-1]) +
          b";D'AVILA\r\n")
    grava("carga", "fins_de_linha.csv", valida + b"\r\n\n" + valida.replace(b";", b";\r", 3) +
          b"\n  ;;\t;\r\n" + valida + b"\n\x1a" + valida)
    grava("carga", "curtas.csv", b"a;b;c\n\n" + b";".join(campos[:23]) + b";;\n" + valida +
          b";extra;campos\n")
    grava("carga", "bom.csv", b"\xef\xbb\xbf" + valida + b"\r\n")
    utf8 = list(campos)
    utf8[11] = "CASA ÁGUA € 中".encode("utf-8")
    utf8[23] = "JOÃO ☃".encode("utf-8")
    grava("carga", "utf8.csv", b";".join(utf8) + b"\r\n" + valida + b"\r\n")
    utf8[11] = b"CASA \xc3\x28 \xe2\x82 \xf0\x90\x80 \xc0\xaf \xed\xa0\x80"
    grava("carga", "utf8_malformado.csv", b"\xef\xbb\xbf" + b";".join(utf8) + b"\r\n")
    # UTF-16 with its mark, both byte orders; the second with a pair, a lone half of one and an
    # odd byte at the end.
    texto16 = (valida.decode("cp1252") + "\r\nJOÃO ☃ \U0001F600\r\n")
    grava("carga", "utf16le.csv", b"\xff\xfe" + texto16.encode("utf-16-le"))
    grava("carga", "utf16be.csv", b"\xfe\xff" + texto16.encode("utf-16-be") + b"\xd8\x00\x00A" +
          b"\x00")
    datas = list(campos)
    datas[10], datas[18], datas[20] = b" 5/3/08 ", b"Deutschland", b"31/12/1999"
    grava("carga", "datas_paises.csv", b";".join(datas) + b"\n")
    # Buyers' numbers: alphanumeric CNPJs (right, wrong, small letters, punctuated), one digit
    # repeated, a letter beside a CPF's digits.
    cnpj = list(campos)
    linhas = []
    for valor in (b"12ABC34501DE35", b"12ABC34501DE36", b"12abc34501de35", b"12.ABC.345/01DE-35",
                  b"AB000C00000000", b"ABC00000000000", b"00000000000", b"000.000.000-00",
                  b"11111111111111", b"A52998224725", b"12ABC34501DEA5"):
        cnpj[8] = valor
        linhas.append(b";".join(cnpj))
    grava("carga", "cnpj.csv", b"\r\n".join(linhas) + b"\r\n")


def arquivos():
    arquivos_listas = [(n.encode(), le(os.path.join(LISTAS, n))) for n in NOMES_LISTAS]
    grava("archive", "Listas.lst", listas_lst())
    grava("archive", "vazio.lst", b"")
    grava("archive", "registro_cru.lst", formato.write_archive(arquivos_listas[:3],
                                                               raw_registry=True))
    grava("archive", "lacunas.lst", formato.write_archive(arquivos_listas[3:5], gaps=True))
    grava("archive", "nivel0.lst", formato.write_archive(arquivos_listas[5:], level=0))
    grava("archive", "membro_vazio.lst", formato.write_archive([(b"vazio.txt", b""),
                                                                (b"Uf.TXT", b"SP\r\n")]))
    grava("archive", "caminhos.lst", com_caminhos())


def listas():
    grava("listas", "Listas.lst", listas_lst())
    grava("listas", "UF.txt", le(os.path.join(LISTAS, "UF.txt")))
    grava("listas", "fins_mistos.txt", b"a\r\nb\nc\rd\r\n\r\n\n e \t\x00depois")


def importacao(cli):
    with tempfile.TemporaryDirectory() as pasta:
        lst = os.path.join(pasta, "Listas.lst")
        with open(lst, "wb") as arquivo:
            arquivo.write(listas_lst())
        subprocess.run([cli, "gerar", os.path.join(EXEMPLOS, "vendas_validas.csv"), pasta,
                        "--listas", lst], check=True, stdout=subprocess.DEVNULL)
        vld = [n for n in os.listdir(pasta) if n.endswith(".vld")]
        grava("importacao", vld[0], le(os.path.join(pasta, vld[0])))


def sugestoes():
    """A faulty value on the first line, the entries of a list on the others."""
    grava("sugestoes", "marcas.txt", b"TAURSU\n" + le(os.path.join(LISTAS, "Marcas.txt")))
    grava("sugestoes", "paises.txt", b"ALEMANIA\n" + le(os.path.join(LISTAS, "Paises.TXT")))
    grava("sugestoes", "acentos.txt",
          "táurus\nTAURUS\nTaurus \n\n \t\nTÁURUX\nÇÃÕÑŸŠŽ\nCAONYSZ".encode("cp1252"))
    grava("sugestoes", "bytes.txt", bytes(range(10)) + bytes(range(11, 256)) + b"\n" +
          bytes(range(11, 256)) + b"\nA\n\x00A\n")


def correcao():
    """A byte choosing the field and the encoding, the new value, a line feed, the line."""
    linha = ("01;1;taurus;PISTOLA;PT 92;9MM;SN1;01;39053344705;NF1;15/3/24;LOJA \"A;B\";"
             "RUA A, 1;CENTRO; LONDRINA ;PR;86010200;4333219087;BRASIL;123;15/03/2024;1;SSP;"
             "D'AVILA;mais")
    for nome, seletor, valor, bytes_linha in [
            ("marca.txt", 2, "TAURUS", linha.encode("cp1252")),
            ("municipio_utf8.txt", 24 + 14, "SÃO PAULO", linha.replace("LOJA", "LOJÃ").encode("utf-8")),
            ("nome_utf16.txt", 48 + 23, "JOÃO", linha.encode("utf-16-le")),
            ("vazios.txt", 4, "9MM", b"01;;1;TAURUS;;PISTOLA;PT 92; \t ;SN1\r;01;39053344705;NF1;"
                                      b"15/3/24;L;R;C;M;PR;8;4;BRASIL;1;15/03/2024;1;S;N\x00;x")]:
        grava("correcao", nome, bytes([seletor]) + valor.encode("cp1252") + b"\n" + bytes_linha)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    registros()
    arquivos()
    listas()
    importacao(argv[1])
    sugestoes()
    correcao()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
