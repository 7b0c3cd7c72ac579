#!/usr/bin/env python3
"""An independent implementation of loading and checking a record file, written from the rules
of the loading, the record checks and the CNPJ/CPF check digits (numeric and alphanumeric), with
a seeded generator of record files full of edge cases, to compare the program's loader with.

    referencia_carga.py --despeja PATH [--arquivos N] [--semente S] [--guarda PASTA]

Generates the files, has the despeja_carga tool load them all (in one run) and compares its
output for each with the output this implementation gives, line for line. Exit status 0 when
every file agrees.

Everything here works on bytes (code page 1252). The rules are followed literally, step by
step: lists are walked entry by entry, the check digits are computed by the 28-position walk,
the file is read character by character. A file saved as UTF-8 is first decoded whole by
Python's own UTF-8 codec and encoded again as cp1252.
"""

import argparse
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile

# What runs despeja_carga when it was built for another system (e.g. "wine").
EMULADOR = shlex.split(os.environ.get("QUENVARA_EMULADOR", ""))

# --- Text ------------------------------------------------------------------------------------

BRANCOS = bytes(range(0, 33))


def apara(texto):
    """Removes the characters of codes 0 to 32 at both ends."""
    return texto.strip(BRANCOS)


def em_branco(texto):
    return apara(texto) == b""


def _maiuscula_byte(b):
    try:
        caractere = bytes([b]).decode("cp1252")
    except UnicodeDecodeError:
        return b  # the five bytes that code page 1252 leaves undefined
    maiuscula = caractere.upper()
    if len(maiuscula) != 1:
        return b  # no single capital (as the sharp s)
    try:
        return maiuscula.encode("cp1252")[0]
    except UnicodeEncodeError:
        return b  # the capital is outside the code page (as the micro sign's)


_MAIUSCULAS = bytes(_maiuscula_byte(b) for b in range(256))


def maiusculas(texto):
    """Upper case under the Brazilian locale: letters, accented ones included, become capitals."""
    return texto.translate(_MAIUSCULAS)


def cp(texto):
    return texto.encode("cp1252")


# --- Encoding ---------------------------------------------------------------------------------

MARCA = b"\xef\xbb\xbf"
# The five bytes that code page 1252 leaves undefined stand for the C1 controls of the same value.
C1_DO_CP1252 = {0x81, 0x8D, 0x8F, 0x90, 0x9D}


def byte_cp1252(caractere):
    if ord(caractere) in C1_DO_CP1252:
        return ord(caractere)
    try:
        return caractere.encode("cp1252")[0]
    except UnicodeEncodeError:
        return None


def de_cp1252(dados):
    """Text of cp1252 bytes, the five undefined bytes as C1 controls."""
    return "".join(chr(b) if b in C1_DO_CP1252 else bytes([b]).decode("cp1252") for b in dados)


def como_cp1252(dados):
    """The bytes the loading reads, the encoding's name and the count of "?" written: a file
    that starts with the mark, or that has bytes from 0x80 up and decodes as UTF-8 (the codec
    rejects what is not the shortest form, surrogates and what is above U+10FFFF), is UTF-8;
    each of its characters becomes its cp1252 byte or "?", and with the mark each ill-formed
    part becomes one U+FFFD first (the codec's "replace", one per maximal subpart)."""
    if dados.startswith(MARCA):
        texto = dados[len(MARCA):].decode("utf-8", errors="replace")
    elif all(b < 0x80 for b in dados):
        return dados, "Windows-1252", 0
    else:
        try:
            texto = dados.decode("utf-8")
        except UnicodeDecodeError:
            return dados, "Windows-1252", 0
    saida = bytearray()
    substituidos = 0
    for caractere in texto:
        b = byte_cp1252(caractere)
        if b is None:
            saida += b"?"
            substituidos += 1
        else:
            saida.append(b)
    return bytes(saida), "UTF-8", substituidos


# --- Fields and routines of the loading ------------------------------------------------------

LARGURAS = [0, 2, 1, 15, 20, 20, 50, 20, 2, 14, 20, 10, 50, 40, 30, 40, 2, 8, 13, 30, 20, 10,
            14, 6, 50, 0]


def linhas_do_arquivo(dados):
    """The lines of the file, as the loading reads them one after another."""
    linhas = []
    pos = 0
    n = len(dados)
    while pos < n:
        if dados[pos] == 26:  # code 26 where a line would begin ends the file
            break
        linha = bytearray()
        while pos < n:
            c = dados[pos]
            if c == 10:
                pos += 1
                break
            if c == 13:
                if pos + 1 < n and dados[pos + 1] == 10:
                    pos += 2
                    break
                pos += 1  # a carriage return without a line feed is dropped
                continue
            linha.append(c)
            pos += 1
        linhas.append(bytes(linha))
    return linhas


def separa_campos(linha):
    campos = []
    i = 0
    aspa = None

    def fim_da_linha(k):
        return k >= len(linha) or linha[k] == 0

    while True:
        # 2. skip spaces, carriage returns and line feeds
        while not fim_da_linha(i) and linha[i] in (32, 13, 10):
            i += 1
        # 3. the field begins here
        inicio = i
        while not fim_da_linha(i):
            c = linha[i]
            if aspa is None and c in (59, 13, 10):
                break
            # 4. quote marks
            if c in (39, 34):
                if aspa is not None and c == aspa:
                    aspa = None
                else:
                    aspa = c
            i += 1
        # 5. keep a field that holds a character
        if i > inicio:
            campos.append(linha[inicio:i])
        # 6.
        if fim_da_linha(i):
            return campos
        i += 1


def dados_ignorados(linha):
    """Of a line with 24 fields or more, where it holds data its record does not: 24 when a
    field after the 24th (as separa_campos counts them) is not blank, else 0 when a byte above
    32 other than ";" follows its first byte 0; None otherwise."""
    campos = separa_campos(linha)
    if len(campos) < 24:
        return None
    if any(apara(campo) != b"" for campo in campos[24:]):
        return 24
    zero = linha.find(b"\0")
    if zero >= 0 and any(b > 32 and b != 59 for b in linha[zero + 1:]):
        return 0
    return None


def _numero_inteiro(texto):
    """The value of the text when it is a 32-bit number (EhNumero), or None."""
    i = 0
    while i < len(texto) and texto[i] == 32:
        i += 1
    sinal = 1
    if i < len(texto) and texto[i] in b"+-":
        if texto[i] == ord("-"):
            sinal = -1
        i += 1
    resto = texto[i:]
    hexa = None
    for prefixo in (b"0x", b"0X", b"$", b"x", b"X"):
        if resto.startswith(prefixo):
            hexa = resto[len(prefixo):]
            break
    if hexa is not None:
        if hexa and all(c in b"0123456789abcdefABCDEF" for c in hexa):
            valor = int(hexa.decode("ascii"), 16)
            if valor <= 0xFFFFFFFF:
                return sinal * valor
        # "0x" is also tried below as a decimal number, which it is not
    if resto and all(48 <= c <= 57 for c in resto):
        valor = sinal * int(resto.decode("ascii"))
        if -2147483648 <= valor <= 2147483647:
            return valor
    return None


def eh_numero(texto):
    return _numero_inteiro(texto) is not None


def normaliza_data(texto):
    if b"/" not in texto:
        return texto
    dia, resto = texto.split(b"/", 1)
    if b"/" not in resto:
        return texto
    mes, ano = resto.split(b"/", 1)
    if len(ano) == 2:
        valor = _numero_inteiro(ano)
        if valor is None:
            return texto
        ano = (b"20" if valor <= 68 else b"19") + ano
    if len(dia) == 1:
        dia = b"0" + dia
    if len(mes) == 1:
        mes = b"0" + mes
    if eh_numero(dia) and eh_numero(mes) and eh_numero(ano):
        return dia + b"/" + mes + b"/" + ano
    return texto


def busca_lista(lista, texto):
    """The list search: the first entry equal with letter case ignored, neither side trimmed."""
    for posicao, entrada in enumerate(lista):
        if maiusculas(entrada) == maiusculas(texto):
            return posicao
    return None


SEPARADOR = b" <--> "


def busca_pais_relacionado(listas, nome):
    nome = apara(nome)
    if nome == b"":
        return b""
    if busca_lista(listas["ListaPaises"], nome) is not None:
        return b""
    oficial = b""
    for linha in listas["ListaPRelacionados"]:
        k = linha.find(SEPARADOR)
        if k < 0:
            usado, nome_oficial = b"", b""
        else:
            usado, nome_oficial = apara(linha[:k]), apara(linha[k + len(SEPARADOR):])
        if k >= 0 and usado == nome:
            oficial = nome_oficial
    return oficial


# --- The checks ------------------------------------------------------------------------------

MENSAGENS = {
    8: "A UF é um campo obrigatório.",
    9: "O país é um campo obrigatório.",
    10: "A Data é um campo obrigatório.",
    11: "A Marca é um campo obrigatório.",
    12: "A Espécie é um campo obrigatório.",
    13: "O Modelo é um campo obrigatório.",
    14: "O Calibre é um campo obrigatório.",
    15: "O TIPO_NEGOCIO_FABRICA é um campo obrigatório.",
    16: "O Código da Fábrica é um campo obrigatório.",
    17: "O número de série é um campo obrigatório.",
    18: "A situação da arma é um campo obrigatório.",
    19: "O número da nota fiscal de venda é um campo obrigatório.",
    20: "A razão social do comprador é um campo obrigatório.",
    21: "O endereço do comprador um campo obrigatório.",
    23: "O município do comprador é um campo obrigatório.",
    26: "A Data é um campo obrigatório.",
    27: "O CNPJ/CPF é um campo obrigatório.",
    28: "O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV",
}

MENSAGENS_COM_VALOR = {
    1: ("O país '", " não foi encontrado na listagem"),
    2: ("A UF '", " não foi encontrado na listagem"),
    3: ("A Marca '", " não foi encontrada na listagem"),
    4: ("A Espécie '", " não foi encontrada na listagem"),
    5: ("O Modelo '", " não foi encontrado na listagem"),
    6: ("O Calibre '", " não foi encontrado na listagem"),
    7: ("A Data '", " não está no Formato dd/mm/yyyy."),
    25: ("A Data '", " não está no Formato dd/mm/yyyy."),
}

PESOS_CNPJ = "4321876543210054321876543200"
PESOS_CPF = "0008765432100000098765432100"


class Verificador:
    def __init__(self, listas, erros, linha, qtd_registros):
        self.listas = listas
        self.erros = erros
        self.linha = linha
        self.qtd = qtd_registros
        self.total = 0

    def registra(self, codigo, valor=b""):
        if codigo in MENSAGENS_COM_VALOR:
            antes, depois = MENSAGENS_COM_VALOR[codigo]
            mensagem = cp(antes) + valor + b"'" + cp(depois)
        else:
            mensagem = cp(MENSAGENS[codigo])
        self.erros.append((str(self.qtd).encode(), str(codigo).encode(), mensagem))
        self.linha[25] = cp("Não")
        self.total += 1

    def lista(self, nome, valor, obrigatorio, codigo, maiusculo=False):
        if em_branco(valor):
            self.registra(obrigatorio)
            if nome != "ListaUf":
                return
        achou = False
        for entrada in self.listas[nome]:  # every entry, no early stop
            a, b = apara(entrada), apara(valor)
            if maiusculo:
                a, b = maiusculas(a), maiusculas(b)
            if a == b:
                achou = True
        if not achou:
            self.registra(codigo, valor)

    def data(self, valor, obrigatorio, formato):
        if em_branco(valor):
            self.registra(obrigatorio)
        elif len(apara(valor)) < 10:
            self.registra(formato, valor)

    def obrigatorio(self, valor, codigo):
        if em_branco(valor):
            self.registra(codigo)

    def cnpj_cpf(self, valor):
        if em_branco(valor):
            self.registra(27)
        if not (numero_correto(valor) or cnpj_alfanumerico_correto(valor)):
            self.registra(28)


def numero_correto(valor):
    """A CPF or a numeric CNPJ: its digits, everything else skipped, by the 28-position walk;
    a number of one repeated digit is refused."""
    d = bytes(c for c in valor if 48 <= c <= 57)
    n = len(d)
    p = (b"0" * 14 + d)[-14:]
    q = p + p
    s = dv1 = dv2 = 0
    for k in range(1, 29):
        digito = q[k - 1] - 48
        if n == 14:
            s += digito * (int(PESOS_CNPJ[k - 1]) + 1)
        elif n == 11:
            s += digito * (int(PESOS_CPF[k - 1]) + 2)
        if k == 12:
            r = s % 11
            if r >= 2:
                dv1 = 11 - r
        if k == 14:
            s = 2 * dv1
        if k == 26:
            r = s % 11
            if r >= 2:
                dv2 = 11 - r
    if n not in (11, 14) or len(set(d)) == 1:
        return False
    return (p[12] - 48) * 10 + (p[13] - 48) == 10 * dv1 + dv2


def cnpj_alfanumerico_correto(valor):
    """An alphanumeric CNPJ: the digits and the capitals A to Z, everything else skipped (small
    letters too), are 14, a letter among the first 12, digits in the last two; each character
    is worth its code minus 48, and the check digits are the CNPJ's, weights 2 to 9 from the
    right, starting again after 9."""
    c = bytes(x for x in valor if 48 <= x <= 57 or 65 <= x <= 90)
    if len(c) != 14 or not any(65 <= x <= 90 for x in c[:12]):
        return False
    if not all(48 <= x <= 57 for x in c[12:]):
        return False

    def dv(base):
        soma = 0
        for i, x in enumerate(reversed(base)):
            soma += (x - 48) * (2 + i % 8)
        resto = soma % 11
        return 0 if resto < 2 else 11 - resto

    valores = list(c[:12])
    primeiro = dv(valores)
    segundo = dv(valores + [48 + primeiro])
    return c[12] - 48 == primeiro and c[13] - 48 == segundo


# --- The load --------------------------------------------------------------------------------


def texto_pergunta(numero):
    return (cp("A linha ") + str(numero).encode() + cp(" do arquivo CSV não possui ") + b"\r" +
            cp(" todas as colunas e será ignorada.") + b"\r" + b"\r" +
            cp("Deseja continuar a verificação?"))


def carrega(dados, listas, respostas):
    """The output lines of a load of the file `dados`, in despeja_carga's format."""
    dados, codificacao, substituidos = como_cp1252(dados)
    eventos = []
    curtas = []
    ignorados = []
    interrompido = False
    registros = []
    erros = []
    qtd = 0
    total = 0
    linhas_lidas = 0
    ultima_data = b""
    respostas = list(respostas)

    for linha_arquivo in linhas_do_arquivo(dados):
        linhas_lidas += 1
        campos = separa_campos(linha_arquivo)
        perdidos = dados_ignorados(linha_arquivo)
        if perdidos is not None:
            ignorados.append(b"%d:%d" % (linhas_lidas, perdidos))
        if len(campos) < 24:
            curtas.append(linhas_lidas)
            eventos.append(b"pergunta " + escapa(cp("Erro na importação")) + b"|" +
                           escapa(texto_pergunta(linhas_lidas)))
            resposta = respostas.pop(0) if respostas else "S"
            if resposta == "N":
                eventos.append(b"mensagem " + escapa(
                    cp("Importação Cancelada!\rFaça a correção do arquivo e tente novamete.")))
                interrompido = True
                break
            continue
        qtd += 1
        linha = [b""] * 26
        linha[0] = str(qtd).encode()
        linha[25] = b"Sim"
        for k in range(1, 25):
            linha[k] = apara(campos[k - 1])[:LARGURAS[k]]
        linha[11] = apara(normaliza_data(apara(campos[10])[:10]))
        pais = apara(campos[18])[:30]
        oficial = busca_pais_relacionado(listas, pais)
        if oficial != b"":
            pais = oficial
        linha[19] = apara(pais)
        ultima_data = linha[21]

        v = Verificador(listas, erros, linha, qtd)
        v.lista("ListaPaises", pais, 9, 1, maiusculo=True)
        if maiusculas(pais) == b"BRASIL":
            v.cnpj_cpf(linha[9])
        v.lista("ListaUf", linha[16], 8, 2)
        v.data(linha[21], 10, 7)
        v.data(linha[11], 26, 25)
        v.lista("ListaMarcas", linha[3], 11, 3)
        v.lista("ListaEspecies", linha[4], 12, 4)
        v.lista("ListaModelos", linha[5], 13, 5)
        v.lista("ListaCalibres", linha[6], 14, 6)
        for coluna, codigo in ((1, 15), (2, 16), (7, 17), (8, 18), (10, 19), (12, 20), (13, 21),
                               (15, 23)):
            v.obrigatorio(linha[coluna], codigo)
        total += v.total

        for coluna in range(0, 25):
            while b"'" in linha[coluna]:
                linha[coluna] = linha[coluna].replace(b"'", b'"', 1)
        registros.append(linha)

    nome = b"TORVANEXA_" + ultima_data.replace(b"/", b"_") + b".vld"

    saida = [b"situacao Carregado"]
    saida += eventos
    saida.append(b"curtas" + b"".join(b" " + str(c).encode() for c in curtas))
    saida.append(b"interrompido " + (b"1" if interrompido else b"0"))
    saida.append(b"dados_ignorados" + b"".join(b" " + x for x in ignorados))
    for linha in registros:
        saida.append(b"registro " + b"|".join(escapa(c) for c in linha))
    for registro, codigo, mensagem in erros:
        saida.append(b"erro " + registro + b"|" + codigo + b"|" + escapa(mensagem))
    saida.append(b"QtdRegistros " + str(qtd).encode())
    saida.append(b"TotalErros " + str(total).encode())
    saida.append(b"NomeArquivoGerado " + escapa(nome))
    saida.append(b"codificacao %s %d" % (codificacao.encode(), substituidos))
    return saida


def escapa(texto):
    saida = bytearray()
    for b in texto:
        if b < 32 or b >= 127 or b in (92, 124):
            saida += b"\\%02X" % b
        else:
            saida.append(b)
    return bytes(saida)


# --- The generator ---------------------------------------------------------------------------

NOMES_LISTAS = ["ListaPaises", "ListaPRelacionados", "ListaUf", "ListaMarcas", "ListaEspecies",
                "ListaModelos", "ListaCalibres"]


def gera_listas(r):
    def com_brancos(texto):
        escolha = r.random()
        if escolha < 0.1:
            return b" " + texto + b"\t"
        if escolha < 0.15:
            return texto + b" "
        return texto

    paises = [b"BRASIL", b"ALEMANHA", b"PERU", b"ESTADOS UNIDOS", cp("PERÚ"), cp("SUÉCIA"),
              cp("CÔTE D'IVOIRE"), b"HOLANDA", b"CHILE "]
    paises = [com_brancos(p) for p in paises if r.random() < 0.9]
    if r.random() < 0.2:
        paises.append(cp("méxico"))
    relacoes = [b"Deutschland <--> ALEMANHA", b"USA <--> ESTADOS UNIDOS",
                b"  Holland   <-->  HOLANDA ", b"Holland <--> PAISES BAIXOS", b"Peru <--> CHILE",
                b"Brazil <--> BRASIL", b"brazil<-->BRASIL", b" <--> ALEMANHA", b"Sverige <--> ",
                cp("Sverige <--> SUÉCIA"), b"Chile <--> CHILE", b"A <--> B <--> C",
                b"Mexico <--> " + cp("MÉXICO"), b"Brasilien <--> brasil"]
    r.shuffle(relacoes)
    relacoes = [x for x in relacoes if r.random() < 0.8]
    ufs = [com_brancos(u) for u in [b"SP", b"RJ", b"MG", b"RS", b"S"] if r.random() < 0.9]
    if r.random() < 0.2:
        ufs.append(b"  ")
    marcas = [com_brancos(m) for m in [b"TAURUS", b"GLOCK", b"CBC", b"ROSSI", b"D'AVILA",
                                       b"TAURUS"] if r.random() < 0.9]
    especies = [com_brancos(e) for e in [b"PISTOLA", cp("REVÓLVER"), b"ESPINGARDA"]
                if r.random() < 0.9]
    modelos = [com_brancos(m) for m in [b"PT 92", b"G17", b"G 19", b"RT 85"] if r.random() < 0.9]
    calibres = [com_brancos(c) for c in [b"9MM", b".38 SPL", b".40 S&W", b"12"]
                if r.random() < 0.9]
    return dict(zip(NOMES_LISTAS, [paises, relacoes, ufs, marcas, especies, modelos, calibres]))


ALGARISMOS = "0123456789"
LETRAS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
# Placeholders and alphanumeric values at the edges of the rules: digits that alone are eleven
# zeros, right as an alphanumeric CNPJ and wrong beside other letters; a letter with a CPF's
# digits; the revenue service's example, bare, punctuated and in small letters.
CNPJS_DE_BORDA = [b"AB000C00000000", b"ABC00000000000", b"A52998224725", b"529982247X25",
                  b"12ABC34501DE35", b"12.ABC.345/01DE-35", b"12abc34501de35", b"00000000191",
                  b"00000000000191"]


def gera_cnpj(r):
    def dv(soma):
        resto = soma % 11
        return 0 if resto < 2 else 11 - resto

    escolha = r.random()
    if escolha < 0.1:  # one digit repeated, as typed for an unknown buyer
        forma = r.choice(["#" * 11, "#" * 14, "###.###.###-##", "##.###.###/####-##"])
        return forma.replace("#", r.choice(ALGARISMOS)).encode()
    if escolha < 0.15:
        return r.choice(CNPJS_DE_BORDA)
    if escolha < 0.4:  # alphanumeric CNPJ: digits and capitals, at least one a letter
        base = [r.choice(ALGARISMOS + LETRAS) for _ in range(12)]
        if not any(c in LETRAS for c in base):
            base[r.randrange(12)] = r.choice(LETRAS)
        d = [ord(c) - 48 for c in base]
        p1 = [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]
        p2 = [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3]
        d1 = dv(sum(x * w for x, w in zip(d, p1)))
        d2 = dv(sum(x * w for x, w in zip(d, p2)) + 2 * d1)
        texto = "".join(base) + str(d1) + str(d2)
        if r.random() < 0.1:
            texto = "%s.%s.%s/%s-%s" % (texto[:2], texto[2:5], texto[5:8], texto[8:12], texto[12:])
        if r.random() < 0.25:  # a wrong character, a letter in a check digit's place, small ones
            k = r.randrange(len(texto))
            texto = texto[:k] + r.choice(["", "7", "07", "A", "Z", "a", "AB"]) + texto[k + 1:]
        elif r.random() < 0.05:
            texto = texto.lower()
        return texto.encode()
    if escolha < 0.7:
        d = [r.randrange(10) for _ in range(9)]
        d1 = dv(sum(x * w for x, w in zip(d, range(10, 1, -1))))
        d2 = dv(sum(x * w for x, w in zip(d, range(11, 2, -1))) + 2 * d1)
        texto = "".join(map(str, d + [d1, d2]))
        if r.random() < 0.3:
            texto = "%s.%s.%s-%s" % (texto[:3], texto[3:6], texto[6:9], texto[9:])
    else:
        d = [r.randrange(10) for _ in range(12)]
        p1 = [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]
        p2 = [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3]
        d1 = dv(sum(x * w for x, w in zip(d, p1)))
        d2 = dv(sum(x * w for x, w in zip(d, p2)) + 2 * d1)
        texto = "".join(map(str, d + [d1, d2]))
        if r.random() < 0.3:
            texto = "%s.%s.%s/%s-%s" % (texto[:2], texto[2:5], texto[5:8], texto[8:12], texto[12:])
    if r.random() < 0.2:  # a wrong digit, a digit too few or too many, a letter
        k = r.randrange(len(texto))
        texto = texto[:k] + r.choice(["", "7", "07", "X"]) + texto[k + 1:]
    return texto.encode()


def ruido(r, valor):
    """Edge cases around a value: blanks, case, quotes, cuts, high bytes."""
    escolha = r.random()
    if escolha < 0.01:
        return b""  # an empty field: the line falls short
    if escolha < 0.10:
        return b"\t"
    if escolha < 0.15:
        return b"  " + valor + b" \t "
    if escolha < 0.18:
        return valor.lower()
    if escolha < 0.20:
        return valor + b" " * r.randrange(1, 40) + b"X"
    if escolha < 0.22:
        return b"'" + valor + b"'"
    if escolha < 0.24:
        return b'"' + valor + b";" + valor + b'"'
    if escolha < 0.25:
        return valor + cp(" ÇÃÉ") + bytes([0xA0, 0x81, 0xFF])
    if escolha < 0.26:
        return valor * 8
    if escolha < 0.27:
        return valor[:1] + b"\r" + valor[1:]
    return valor


DATAS = [b"15/03/2008", b"5/3/08", b"5/3/15", b"5/3/16", b"1/2/2003", b"123/4/56", b"5-3-08",
         b"/3/08", b"5/x/08", b"5/3/8", b"ABCDEFGHIJ", b"01/02/2003", b"31/12/1999", b"5/3/ 8",
         b"5/3/$F", b"1/ 2/08", b"$A/3/08", b"01'02'2003", b"2/2/2/2/2", b"15/03/2008 12:00"]
PAISES_RECORD = [b"BRASIL", b"brasil", b"Brasil", b"BRAZIL", b"Brazil", b"Deutschland",
                 b"deutschland", b"USA", b"Holland", b"Peru", b"peru", cp("perú"), b"Sverige",
                 b"Chile", b"CHILE", b"Mexico", b"A", b"ATLANTIDA", b"Brasilien", b"brazil"]


def gera_registro(r):
    campos = [
        r.choice([b"01", b"1", b"AB", b"001"]),
        r.choice([b"1", b"2", b"12"]),
        r.choice([b"TAURUS", b"taurus", b"GLOCK", b"CBC", b"RUGER", b"TAURUS-EXTRA-LONGO"]),
        r.choice([b"PISTOLA", cp("REVÓLVER"), cp("revólver"), b"FACA"]),
        r.choice([b"PT 92", b"G17", b"G 19", b"RT 85", b"PT  92"]),
        r.choice([b"9MM", b".38 SPL", b".40 S&W", b"12", b".22"]),
        r.choice([b"ABC123", b"X", b"N" * 25]),
        r.choice([b"1", b"2", b"NOVA"]),
        gera_cnpj(r) if r.random() < 0.8 else r.choice([b"ABC", b"123", b"0" * 14]),
        r.choice([b"1234", b"77"]),
        r.choice(DATAS),
        r.choice([cp("JOÃO DA SILVA"), b"MARIA", b"A" * 60]),
        r.choice([b"RUA A, 1", b"RUA B"]),
        r.choice([b"CENTRO", b"VILA"]),
        r.choice([cp("SÃO PAULO"), b"CAMPINAS"]),
        r.choice([b"SP", b"sp", b"RJ", b"S P", b"XX", b"S"]),
        r.choice([b"01001000", b"123456789"]),
        r.choice([b"1133334444", b"1"]),
        r.choice(PAISES_RECORD),
        r.choice([b"123", b"9"]),
        r.choice(DATAS),
        r.choice([b"123456", b"1"]),
        r.choice([b"SSP", b"SSP/SP-X"]),
        r.choice([b"JOAO", b"D'AVILA", b"HANS M" + bytes([0xDC]) + b"LLER"]),
    ]
    campos = [ruido(r, c) for c in campos]
    if r.random() < 0.1:
        campos += [b"extra"] * r.randrange(1, 8)
    elif r.random() < 0.1:  # fields after the 24th that hold nothing but blanks
        campos += [r.choice([b"", b" ", b"\t", b" \x01 "]) for _ in range(r.randrange(1, 5))]
    if r.random() < 0.08:  # a byte 0, with data after it or only blanks and ";"
        k = len(campos) - 1 if r.random() < 0.6 else r.randrange(len(campos))
        campos[k] += b"\0" + r.choice(
            [b"rest", b" ;\t", b";;", b"\0 x", b"", b" \xa0"])
    if r.random() < 0.05:
        campos = campos[:r.randrange(len(campos))]
    separador = b";" if r.random() < 0.97 else b" ;  "
    linha = separador.join(campos)
    if r.random() < 0.05:
        linha += b";"
    return linha


def gera_arquivo(r):
    partes = []
    for _ in range(r.randrange(0, 60)):
        escolha = r.random()
        if escolha < 0.03:
            linha = b""
        elif escolha < 0.05:
            linha = b"   "
        elif escolha < 0.06:
            linha = b"\x1a" + gera_registro(r)
        else:
            linha = gera_registro(r)
        fim = r.choice([b"\r\n", b"\r\n", b"\n", b"\r\r\n", b"\n\r"])
        partes.append(linha + fim)
    dados = b"".join(partes)
    final = r.random()
    if final < 0.2 and dados:
        dados = dados.rstrip(b"\r\n")  # no line end after the last line
    elif final < 0.25:
        dados += b"\n"  # an empty last line
    elif final < 0.28:
        dados += b"\x1a" + gera_registro(r) + b"\r\n"  # code 26 ends the file
    elif final < 0.30:
        dados += b"\r"
    return dados


INTRUSOS = ["\u2603", "\u4e2d", "\U0001F600", "\u20ac", "\u0081", "\ufeff", "\u0080"]
MAL_FORMADOS = [b"\xff", b"\xc3", b"\xe2\x82", b"\xf0\x9f\x98", b"\xc0\xaf", b"\xed\xa0\x80",
                b"\xf4\x90\x80\x80", b"\x80\xbf", b"\xe0\x80\x80"]


def insere(r, dados, pedacos, vezes):
    for _ in range(vezes):
        k = r.randrange(len(dados) + 1)
        dados = dados[:k] + r.choice(pedacos) + dados[k:]
    return dados


def codifica(r, dados):
    """Most files stay cp1252; some are saved as UTF-8, with or without the mark, holding
    characters that cp1252 lacks, or ill-formed bytes (which, without the mark, make the file
    Windows-1252 again)."""
    escolha = r.random()
    if escolha >= 0.3:
        return dados
    texto = de_cp1252(dados)
    if r.random() < 0.5:
        for _ in range(r.randrange(0, 4)):
            k = r.randrange(len(texto) + 1)
            texto = texto[:k] + r.choice(INTRUSOS) + texto[k:]
    utf8 = texto.encode("utf-8")
    if escolha < 0.12:
        return utf8
    if escolha < 0.18:
        return insere(r, utf8, MAL_FORMADOS, r.randrange(1, 3))
    if escolha < 0.25:
        return MARCA + utf8
    return MARCA + insere(r, utf8, MAL_FORMADOS, r.randrange(1, 4))


def gera_respostas(r):
    if r.random() < 0.8:
        return ""
    return "S" * r.randrange(0, 4) + "N"


# --- Comparison ------------------------------------------------------------------------------


def escreve_listas(pasta, listas):
    for nome in NOMES_LISTAS:
        with open(os.path.join(pasta, nome + ".txt"), "wb") as arquivo:
            for entrada in listas[nome]:
                arquivo.write(escapa(entrada) + b"\n")


def compara(despeja, arquivos, semente, guarda):
    with tempfile.TemporaryDirectory(prefix="quenvara-carga-") as pasta:
        casos = []
        lote = []
        for numero in range(arquivos):
            r = random.Random(semente * 100003 + numero)
            listas = gera_listas(r)
            dados = gera_arquivo(r)
            respostas = gera_respostas(r)
            dados = codifica(random.Random("codificacao %d %d" % (semente, numero)), dados)
            destino = os.path.join(pasta, "arquivo%d" % numero)
            os.makedirs(destino)
            caminho = os.path.join(destino, "vendas.csv")
            with open(caminho, "wb") as arquivo:
                arquivo.write(dados)
            escreve_listas(destino, listas)
            casos.append((numero, destino, respostas, carrega(dados, listas, respostas)))
            lote.append("%s\t%s\t%s\n" % (caminho, destino, respostas))
        arquivo_lote = os.path.join(pasta, "lote.txt")
        with open(arquivo_lote, "w") as arquivo:
            arquivo.writelines(lote)

        processo = subprocess.run(EMULADOR + [despeja, "--lote", arquivo_lote],
                                  capture_output=True, check=False)
        if processo.returncode != 0:
            print("despeja_carga exited with %d: %s" % (
                processo.returncode, processo.stderr.decode("utf-8", "replace")))
            return 1
        saidas = []
        atual = []
        for linha in processo.stdout.split(b"\n"):
            if linha == b"fim":
                saidas.append(atual)
                atual = []
            else:
                atual.append(linha)

        falhas = 0
        for numero, destino, respostas, esperado in casos:
            obtido = saidas[numero] if numero < len(saidas) else [b"<no output>"]
            if obtido == esperado:
                continue
            falhas += 1
            print("file %d (seed %d, answers %r) differs:" % (numero, semente, respostas))
            for k in range(max(len(esperado), len(obtido))):
                a = esperado[k] if k < len(esperado) else b"<none>"
                b = obtido[k] if k < len(obtido) else b"<none>"
                if a != b:
                    print("  line %d\n    reference: %s\n    program:   %s" % (
                        k + 1, a.decode("ascii", "replace"), b.decode("ascii", "replace")))
                    break
            if guarda:
                shutil.copytree(destino, os.path.join(guarda, "arquivo%d" % numero),
                                dirs_exist_ok=True)
            if falhas >= 5:
                break
    print("%d of %d files differ" % (falhas, arquivos) if falhas else
          "%d files agree" % arquivos)
    return 1 if falhas else 0


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("--despeja", required=True, help="path of despeja_carga")
    argumentos.add_argument("--arquivos", type=int, default=300)
    argumentos.add_argument("--semente", type=int, default=1)
    argumentos.add_argument("--guarda", help="folder to keep the files that differ in")
    opcoes = argumentos.parse_args()
    return compara(opcoes.despeja, opcoes.arquivos, opcoes.semente, opcoes.guarda)


if __name__ == "__main__":
    sys.exit(main())
