#!/usr/bin/env python3
"""The import file checked from outside the program, as the outside system reads it.

    referencia_exportacao.py --cli PATH [--casos N] [--semente S] [--guarda PASTA]

For each case: generates reference lists and a record file without errors (valid records full
of what the import file must carry as it stands: blanks, accents, apostrophes, underscores,
values cut to their widths, dates and country names that grow past them, UTF-8 files), packs the
lists into a "Listas.lst" with the independent archive writer, and runs
`quenvara-cli gerar <file> <folder> --listas <Listas.lst>`. The import file it writes is then
unscrambled with the key written below, unpacked with the independent archive reader, and each
member compared byte for byte with what this script builds from its own loading of the same
file (referencia_carga.py): the fixed-width record lines and the five lists.

The key is a literal on purpose: the outside system has it as a literal too. A build whose key
or scrambling differs from it makes import files nobody else can read, and fails here.
"""

import argparse
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile

import formato_arquivo
import referencia_carga as referencia

# What runs quenvara-cli when it was built for another system (e.g. "wine").
EMULADOR = shlex.split(os.environ.get("QUENVARA_EMULADOR", ""))

# The scramble key the outside system uses.
CHAVE = 0x3A7D

# --- The import file as the outside system reads it -----------------------------------------


def desembaralha(dados, chave=CHAVE):
    """Byte i is xor-ed with the complement of the low 8 bits of the key shifted right by
    i modulo 32 (zeros coming in from the left)."""
    saida = bytearray(len(dados))
    for i, b in enumerate(dados):
        mascara = (chave >> (i % 32)) & 0xFF
        saida[i] = b ^ (~mascara & 0xFF)
    return bytes(saida)


# The fields of a record line: (column, width), in the order they are written.
LARGURAS_EXPORTACAO = [(coluna, referencia.LARGURAS[coluna]) for coluna in range(1, 25)]
LARGURA_LINHA = sum(largura for _, largura in LARGURAS_EXPORTACAO)  # 487


def linha_exportacao(celulas):
    """The 24 values, each padded with spaces on the right to its width (never cut), joined;
    then every underscore becomes a space."""
    linha = b"".join(celulas[coluna].ljust(largura, b" ")
                     for coluna, largura in LARGURAS_EXPORTACAO)
    return linha.replace(b"_", b" ")


def membros_esperados(registros, listas):
    """The members of the archive inside the import file, in order: the record lines (and the
    line of the grid's empty last row), then five of the lists, one entry a line."""
    linhas = [linha_exportacao(celulas) for celulas in registros]
    linhas.append(b" " * LARGURA_LINHA)
    membros = [(b"temp.1", b"".join(linha + b"\r\n" for linha in linhas))]
    for numero, nome in enumerate(["ListaPRelacionados", "ListaMarcas", "ListaEspecies",
                                   "ListaModelos", "ListaCalibres"], start=2):
        texto = b"".join(entrada + b"\r\n" for entrada in listas[nome])
        membros.append((b"temp.%d" % numero, texto))
    return membros


# --- The lists as the program's lists archive holds them ---------------------------------------

# List, member name in "Listas.lst".
MEMBROS_LISTAS = [("ListaPaises", b"Paises.TXT"), ("ListaPRelacionados", b"PRelacionados.txt"),
                  ("ListaUf", b"UF.txt"), ("ListaMarcas", b"Marcas.txt"),
                  ("ListaEspecies", b"Especies.txt"), ("ListaModelos", b"Modelos.txt"),
                  ("ListaCalibres", b"Calibres.txt")]


def texto_lista(entradas, r):
    """A list file: one entry a line, with the line ends a hand-edited file may have."""
    fim = r.choice([b"\r\n", b"\r\n", b"\n", b"\r"])
    texto = fim.join(entradas)
    if entradas and r.random() < 0.7:
        texto += fim
    return texto


def le_texto_lista(texto):
    """The entries of a list file: a line ends at CR LF, at LF alone or at CR alone; a line end
    at the very end adds no entry; a code 0 ends the text."""
    texto = texto.split(b"\0", 1)[0]
    entradas = []
    atual = bytearray()
    i = 0
    while i < len(texto):
        c = texto[i]
        if c in (10, 13):
            entradas.append(bytes(atual))
            atual = bytearray()
            i += 2 if texto[i:i + 2] == b"\r\n" else 1
        else:
            atual.append(c)
            i += 1
    if atual:
        entradas.append(bytes(atual))
    return entradas


def listas_carregadas(textos):
    """The lists as the program holds them after loading "Listas.lst" (list name -> the text of
    its member): country names trimmed, every other entry as it stands."""
    carregadas = {nome: le_texto_lista(texto) for nome, texto in textos.items()}
    carregadas["ListaPaises"] = [referencia.apara(p) for p in carregadas["ListaPaises"]]
    return carregadas


OFICIAL_LONGO = referencia.cp("REPÚBLICA DEMOCRÁTICA DE SÃO TOMÉ E PRÍNCIPE")  # over 30


def gera_listas(r):
    cp = referencia.cp
    paises = [b"BRASIL", b" ALEMANHA\t", b"ESTADOS UNIDOS", cp("CÔTE D'IVOIRE"), OFICIAL_LONGO,
              cp("PERÚ ")]
    relacoes = [b"Deutschland <--> ALEMANHA", b"USA <--> ESTADOS UNIDOS",
                b"Sao Tome <--> " + OFICIAL_LONGO, b"", b"sem separador", b" Brazil <-->  BRASIL"]
    if r.random() < 0.3:
        relacoes = []  # an empty list gives an empty member
    ufs = [b"SP", b"RJ", b" MG\t", b"DF"]
    marcas = [b"TAURUS", b"D'AVILA", b"CBC_X", b" GLOCK ", cp("IMBEL Ç"), b"", b"ROSSI"]
    especies = [b"PISTOLA", cp("REVÓLVER"), b"ESPINGARDA\t"]
    modelos = [b"PT 92", b"G17", b"RT_85", b"MODELO " + bytes([0x80, 0x9F, 0xFF])]
    calibres = [b"9MM", b".38 SPL", b".40 S&W ", b"12_GA"]
    listas = dict(zip(referencia.NOMES_LISTAS,
                      [paises, relacoes, ufs, marcas, especies, modelos, calibres]))
    for nome in referencia.NOMES_LISTAS:
        r.shuffle(listas[nome])
    return listas


# --- Records without errors -------------------------------------------------------------------

DATAS_NOTA = [b"15/03/2008", b"5/3/08", b"1/2/20081", b"31/12/99", b"07/07/2007 ", b"7/7/1907"]
DATAS_GERACAO = [b"20/03/2024", b"01/01/1999", b"31/12/2030X", b" 05/06/2007"]
PAISES = [b"BRASIL", b"brasil", b"Deutschland", b"USA", b"Sao Tome", b"ALEMANHA",
          referencia.cp("côte d'ivoire"), referencia.cp("PERÚ"), b"Brazil"]


def gera_cpf(r):
    def dv(soma):
        resto = soma % 11
        return 0 if resto < 2 else 11 - resto

    d = [r.randrange(10) for _ in range(9)]
    d1 = dv(sum(x * w for x, w in zip(d, range(10, 1, -1))))
    d2 = dv(sum(x * w for x, w in zip(d, range(11, 2, -1))) + 2 * d1)
    texto = "".join(map(str, d + [d1, d2]))
    if r.random() < 0.3:
        texto = "%s.%s.%s-%s" % (texto[:3], texto[3:6], texto[6:9], texto[9:])
    return texto.encode()


def livre(r, largura):
    """A free-text value: sometimes longer than its column, with blanks, accents, quotes and
    underscores."""
    cp = referencia.cp
    escolha = r.random()
    if escolha < 0.15:
        return b"X" * (largura + r.randrange(1, 20))
    if escolha < 0.25:
        return b"___"
    if escolha < 0.35:
        return cp("  JOÃO_DA SILVA ÇÃO ")
    if escolha < 0.45:
        return b"'ENTRE APOSTROFOS'"
    if escolha < 0.5:
        return bytes([0xA0, 0xC7, 0xFF, 0x81]) + b"Z"
    return b"VALOR %d" % r.randrange(1000)


def gera_registro(r, listas):
    def da_lista(nome):
        valor = r.choice([e for e in listas[nome] if referencia.apara(e)])
        escolha = r.random()
        if escolha < 0.2:
            return b"  " + referencia.apara(valor) + b" "
        return referencia.apara(valor)

    campos = [
        r.choice([b"01", b"1", b"AB"]),
        r.choice([b"1", b"2"]),
        da_lista("ListaMarcas"),
        da_lista("ListaEspecies"),
        da_lista("ListaModelos"),
        da_lista("ListaCalibres"),
        livre(r, 20),
        r.choice([b"1", b"NOVA"]),
        gera_cpf(r),
        livre(r, 20),
        r.choice(DATAS_NOTA),
        livre(r, 50),
        livre(r, 40),
        livre(r, 30),
        livre(r, 40),
        da_lista("ListaUf"),
        r.choice([b"01001000", b"123456789"]),
        livre(r, 13),
        r.choice(PAISES),
        livre(r, 20),
        r.choice(DATAS_GERACAO),
        livre(r, 14),
        livre(r, 6),
        livre(r, 50),
    ]
    return b";".join(campos)


def carga_referencia(dados, listas):
    """The records of the reference's loading of `dados` (their 26 cells) and the import
    file's name, or None when the loading found errors."""
    saida = referencia.carrega(dados, listas, "")
    registros = []
    nome = None
    erros = None
    for linha in saida:
        chave, _, resto = linha.partition(b" ")
        if chave == b"registro":
            registros.append([desescapa(c) for c in resto.split(b"|")])
        elif chave == b"TotalErros":
            erros = int(resto)
        elif chave == b"NomeArquivoGerado":
            nome = desescapa(resto)
        elif chave == b"pergunta":
            return None
    if erros != 0:
        return None
    return registros, nome


def desescapa(texto):
    saida = bytearray()
    i = 0
    while i < len(texto):
        if texto[i] == 0x5C:  # "\" and two hex digits
            saida.append(int(texto[i + 1:i + 3], 16))
            i += 3
        else:
            saida.append(texto[i])
            i += 1
    return bytes(saida)


def gera_arquivo(r, listas):
    """A record file whose every record passes; its bytes as saved."""
    linhas = []
    quantos = r.randrange(1, 40)
    while len(linhas) < quantos:
        linha = gera_registro(r, listas)
        if carga_referencia(linha + b"\r\n", listas) is not None:
            linhas.append(linha)
    fim = r.choice([b"\r\n", b"\n"])
    dados = fim.join(linhas)
    final = r.random()
    if final < 0.6:
        dados += fim
    elif final < 0.8:
        dados += fim + b"\x1a" + b"depois do fim;" * 30  # code 26 ends the file
    return dados


def codifica(r, dados):
    """Most files stay cp1252; some are saved as UTF-8, with or without the mark, one with a
    character that cp1252 lacks (it becomes "?")."""
    escolha = r.random()
    if escolha >= 0.4:
        return dados
    texto = referencia.de_cp1252(dados)
    if escolha < 0.15:
        texto = texto.replace("VALOR", "VAL\u2603R", 1)
        return texto.encode("utf-8")
    if escolha < 0.3:
        return referencia.MARCA + texto.encode("utf-8")
    return texto.encode("utf-8")


# --- Comparison -------------------------------------------------------------------------------


def confere_caso(cli, pasta, r):
    """Runs one case in `pasta`; the list of what differs (empty when all agrees)."""
    textos = {nome: texto_lista(entradas, r) for nome, entradas in gera_listas(r).items()}
    carregadas = listas_carregadas(textos)
    dados = codifica(r, gera_arquivo(r, carregadas))
    carga = carga_referencia(dados, carregadas)
    if carga is None:
        return ["the generated file has errors for the reference itself"]
    registros, nome = carga

    arquivo_listas = os.path.join(pasta, "Listas.lst")
    membros = [(membro, textos[lista]) for lista, membro in MEMBROS_LISTAS]
    with open(arquivo_listas, "wb") as arquivo:
        arquivo.write(formato_arquivo.write_archive(membros, level=r.choice([0, 1, 2, 3])))
    csv = os.path.join(pasta, "vendas.csv")
    with open(csv, "wb") as arquivo:
        arquivo.write(dados)
    destino = os.path.join(pasta, "destino")
    os.makedirs(destino)

    # A character cp1252 lacks, read as "?", is written so only when the user says so.
    opcoes = ["--ignorar-dados-perdidos"] if referencia.como_cp1252(dados)[2] > 0 else []
    processo = subprocess.run(
        EMULADOR + [cli, "gerar", csv, destino, "--listas", arquivo_listas] + opcoes,
        capture_output=True, check=False)
    if processo.returncode != 0:
        return ["quenvara-cli gerar exited with %d: %s%s" % (
            processo.returncode, processo.stdout.decode("utf-8", "replace"),
            processo.stderr.decode("utf-8", "replace"))]

    nome_texto = nome.decode("cp1252")
    gerados = os.listdir(destino)
    if gerados != [nome_texto]:
        return ["the folder holds %r, expected only %r" % (gerados, nome_texto)]
    with open(os.path.join(destino, nome_texto), "rb") as arquivo:
        embaralhado = arquivo.read()
    try:
        entradas, membro = formato_arquivo.read_archive(desembaralha(embaralhado))
        obtidos = [(entrada.key, membro(entrada)) for entrada in entradas]
    except formato_arquivo.FormatError as erro:
        return ["the unscrambled import file is no archive: %s" % erro]

    diferencas = []
    esperados = membros_esperados(registros, carregadas)
    if [n for n, _ in obtidos] != [n for n, _ in esperados]:
        diferencas.append("members %r, expected %r" % ([n for n, _ in obtidos],
                                                       [n for n, _ in esperados]))
    for (nome_membro, obtido), (_, esperado) in zip(obtidos, esperados):
        if obtido == esperado:
            continue
        linhas_obtidas = obtido.split(b"\r\n")
        linhas_esperadas = esperado.split(b"\r\n")
        for k in range(max(len(linhas_obtidas), len(linhas_esperadas))):
            a = linhas_esperadas[k] if k < len(linhas_esperadas) else b"<none>"
            b = linhas_obtidas[k] if k < len(linhas_obtidas) else b"<none>"
            if a != b:
                diferencas.append("%s line %d\n    reference: %r\n    program:   %r" % (
                    nome_membro.decode("cp1252"), k + 1, a, b))
                break
    return diferencas


def roda_casos(descricao, confere_caso, casos, prefixo, concordam):
    """Reads the command line (--cli, --casos, --semente, --guarda), checks each seeded case
    with confere_caso(cli, pasta, gerador) (a list of differences, empty when it agrees) and
    says how many differ; the exit status: 0 when every case agrees."""
    argumentos = argparse.ArgumentParser(description=descricao)
    argumentos.add_argument("--cli", required=True, help="path of quenvara-cli")
    argumentos.add_argument("--casos", type=int, default=casos)
    argumentos.add_argument("--semente", type=int, default=1)
    argumentos.add_argument("--guarda", help="folder to keep the cases that differ in")
    opcoes = argumentos.parse_args()

    falhas = 0
    with tempfile.TemporaryDirectory(prefix=prefixo) as raiz:
        for numero in range(opcoes.casos):
            pasta = os.path.join(raiz, "caso%d" % numero)
            os.makedirs(pasta)
            diferencas = confere_caso(opcoes.cli, pasta,
                                      random.Random(opcoes.semente * 100003 + numero))
            if not diferencas:
                continue
            falhas += 1
            print("case %d (seed %d) differs:" % (numero, opcoes.semente))
            for diferenca in diferencas:
                print("  " + diferenca)
            if opcoes.guarda:
                shutil.copytree(pasta, os.path.join(opcoes.guarda, "caso%d" % numero),
                                dirs_exist_ok=True)
    print("%d of %d cases differ" % (falhas, opcoes.casos) if falhas else
          "%d %s" % (opcoes.casos, concordam))
    return 1 if falhas else 0


def main():
    return roda_casos(__doc__.splitlines()[0], confere_caso, 8, "quenvara-exportacao-",
                      "import files agree")


if __name__ == "__main__":
    sys.exit(main())
