#!/usr/bin/env python3
"""`quenvara-cli corrigir` checked from outside the program, with the independent loading.

    referencia_correcao.py --cli PATH [--casos N] [--semente S] [--guarda PASTA]

For each case: generates reference lists and a record file full of edge cases, some saved as
UTF-8 (the generator of referencia_carga.py), packs the lists into a "Listas.lst" with the
independent archive writer, picks a field and a value that some record shows there (its cell as
the independent loading gives it), a new value (plain, accented, with blanks around it, longer
than the field, a date or a country name the loading rewrites; now and then one the program must
refuse) and sometimes the records to correct, and runs

    quenvara-cli corrigir <file> --campo <column> --de <value> --para <value> [--registros ...]

Then, with this script's own loading of the file before and after:
  - the exit status, the count printed and the copy kept as "<file>.bak" (the file as it was);
  - each corrected record shows the new value in that field (trimmed, cut to the field's width,
    a date normalised, a country name by its official name), and every other field of every
    record is as it was, with the same short lines and the same encoding;
  - every byte outside the corrected values is unchanged: each line of a corrected record is its
    old line with one stretch replaced by the new value in the file's encoding, that stretch
    being the field's old value (without the blanks around it), and every other line is as it
    was, byte for byte;
  - a refused value, or a named record that does not show the value, leaves the file as it was
    and keeps no copy.
"""

import os
import shlex
import subprocess
import sys

import formato_arquivo
import referencia_carga as referencia
import referencia_exportacao as exportacao

# What runs quenvara-cli when it was built for another system (e.g. "wine").
EMULADOR = shlex.split(os.environ.get("QUENVARA_EMULADOR", ""))

# The fields' column names, 1 to 24.
NOMES_CAMPOS = [
    None, "TIPO_NEGOCIO_FABRICA_INDCHAR", "COD_FAB", "MARCA_ARMA", "ESPECIE_ARMA", "MODELO_ARMA",
    "CALIBRE_ARMA", "NR_SERIE_ARMA", "SITUACAO_ARMA_IND", "CNPJ_CLIE", "NOTA_FISCAL_VENDA_NR",
    "DATA_NOTA_FISCAL_VENDA", "RAZAO_SOCIAL_COMPRADOR", "ENDERECO_COMPRADOR", "BAIRRO_COMPRADOR",
    "MUNICIPIO_COMPRADOR", "UF_COMPRADOR", "CEP_COMPRADOR", "TELEFONE_COMPRADOR",
    "PAIS_COMPRADOR", "CR_COMPRADOR", "GERACAO_ARQUIVO_DATA", "IDT_CLIENTE", "ORG_EXP",
    "NOME_CLIENTE"]
COLUNA_DATA_NOTA = 11
COLUNA_PAIS = 19

apara = referencia.apara
cp = referencia.cp

# --- The file as this script loads it -------------------------------------------------------


class Carga:
    """The independent loading of a file: its records (26 cells each), the short lines, the
    encoding, and the lines as the loading splits them (cp1252)."""

    def __init__(self, dados, listas):
        self.registros = []
        self.curtas = []
        self.codificacao = None
        for linha in referencia.carrega(dados, listas, ""):
            chave, _, resto = linha.partition(b" ")
            if chave == b"registro":
                self.registros.append([exportacao.desescapa(c) for c in resto.split(b"|")])
            elif chave == b"curtas":
                self.curtas = [int(n) for n in resto.split()]
            elif chave == b"codificacao":
                self.codificacao = resto.split()[0].decode()
        convertidos, _, _ = referencia.como_cp1252(dados)
        self.linhas = referencia.linhas_do_arquivo(convertidos)
        # Every line the loading reads is a short line or the next record.
        self.linha_do_registro = [n for n in range(1, len(self.linhas) + 1)
                                  if n not in self.curtas]

    def campo_no_arquivo(self, registro, coluna):
        """The field's text as the line has it (its value with the blanks after it)."""
        linha = self.linhas[self.linha_do_registro[registro - 1] - 1]
        return referencia.separa_campos(linha)[coluna - 1]


def trechos(dados):
    """The file's bytes cut after each line feed: trecho k holds line k + 1 and its end."""
    partes = dados.split(b"\n")
    return [p + b"\n" for p in partes[:-1]] + ([partes[-1]] if partes[-1] else [])


def em_cp1252(bytes_, codificacao):
    """Bytes of a file read in `codificacao` as the loading converts them."""
    if codificacao == "Windows-1252":
        return bytes_
    saida = bytearray()
    for caractere in bytes_.decode("utf-8", errors="replace"):
        b = referencia.byte_cp1252(caractere)
        saida.append(ord("?") if b is None else b)
    return bytes(saida)


def no_arquivo(texto, codificacao):
    """A cp1252 text as a file read in `codificacao` holds it."""
    if codificacao == "Windows-1252":
        return texto
    return referencia.de_cp1252(texto).encode("utf-8")


def celula_esperada(coluna, valor, listas):
    """The cell the loading makes of a field that holds `valor`."""
    valor = apara(valor)
    if coluna == COLUNA_DATA_NOTA:
        celula = apara(referencia.normaliza_data(valor[:10]))
    elif coluna == COLUNA_PAIS:
        pais = apara(valor[:30])
        celula = apara(referencia.busca_pais_relacionado(listas, pais) or pais)
    else:
        celula = valor[:referencia.LARGURAS[coluna]]
    return celula.replace(b"'", b'"')


def troca_so_o_valor(antigo, novo, valor_novo, valor_antigo, codificacao):
    """Whether `novo` is `antigo` with one stretch replaced by `valor_novo` (the file's bytes),
    the stretch being `valor_antigo` (cp1252) as the loading reads it: the carriage returns it
    drops aside. A field of blanks alone is replaced whole or in part."""
    comum = 0
    while comum < min(len(antigo), len(novo)) and antigo[comum] == novo[comum]:
        comum += 1
    for i in range(0, min(comum, len(novo) - len(valor_novo)) + 1):
        if novo[i:i + len(valor_novo)] != valor_novo:
            continue
        resto = novo[i + len(valor_novo):]
        j = len(antigo) - len(resto)
        if j < i or antigo[j:] != resto:
            continue
        trocado = em_cp1252(antigo[i:j], codificacao).replace(b"\r", b"")
        if trocado == valor_antigo or (valor_antigo == b"" and apara(trocado) == b""):
            return True
    return False


# --- One case -------------------------------------------------------------------------------


def novo_valor(r, coluna):
    """A new value for field `coluna` (cp1252), and whether the program must refuse it."""
    largura = referencia.LARGURAS[coluna]
    escolha = r.random()
    if escolha < 0.1:
        return r.choice([b"TAU;RUS", b"D'AVILA", b'"X"', b"A\tB", b"  "]), True
    if escolha < 0.3:
        return b"NOVO VALOR %d" % r.randrange(1000), False
    if escolha < 0.45:
        # No accented byte followed by one from 0x80 to 0xBF: a plain Windows-1252 file never
        # becomes well-formed UTF-8 through it.
        return cp("CORREÇÃO ÚNICA Nº 7"), False
    if escolha < 0.55:
        return b"  COM BRANCOS " + str(r.randrange(100)).encode() + b" \t", False
    if escolha < 0.7:
        return b"L" * (largura + r.randrange(1, 12)), False
    if coluna == COLUNA_DATA_NOTA or escolha < 0.8:
        return r.choice([b"7/8/09", b"1/2/2003", b"31/12/99 ", b"15/03/2008"]), False
    return r.choice([b"Deutschland", b"USA", b"Holland", b"Sverige", b"brazil", b"NARNIA"]), False


def prepara_caso(r):
    """Lists, a file with at least one record, and the correction asked for."""
    while True:
        listas = referencia.gera_listas(r)
        textos = {nome: exportacao.texto_lista(entradas, r) for nome, entradas in listas.items()}
        carregadas = exportacao.listas_carregadas(textos)
        dados = referencia.codifica(r, referencia.gera_arquivo(r))
        antes = Carga(dados, carregadas)
        if antes.registros:
            break
    qtd = len(antes.registros)
    coluna = r.randrange(1, 25)
    celulas = [registro[coluna] for registro in antes.registros]
    if r.random() < 0.05:
        de = b"NENHUM REGISTRO MOSTRA ISTO"
    elif r.random() < 0.5:
        de = max(set(celulas), key=celulas.count)  # the commonest
    else:
        de = r.choice(celulas)
    while True:
        para, recusado = novo_valor(r, coluna)
        if apara(para) != apara(de):
            break
    # The cells that show it, the blanks at their ends aside (a field cut may end in some).
    mostram = [n for n in range(1, qtd + 1) if apara(celulas[n - 1]) == apara(de)]
    nomeados = None
    intruso = None
    if mostram and r.random() < 0.35:
        nomeados = sorted(r.sample(mostram, r.randrange(1, len(mostram) + 1)))
        outros = [n for n in range(1, qtd + 1) if n not in mostram]
        if r.random() < 0.4:
            intruso = r.choice(outros) if outros and r.random() < 0.7 else qtd + 1
            nomeados = sorted(nomeados + [intruso])
    return dict(textos=textos, listas=carregadas, dados=dados, antes=antes, coluna=coluna, de=de,
                para=para, recusado=recusado, nomeados=nomeados, intruso=intruso,
                corrigidos=mostram if nomeados is None else nomeados)


def confere_caso(cli, pasta, r):
    """Runs one case in `pasta`; the list of what differs (empty when all agrees)."""
    caso = prepara_caso(r)
    antes, coluna, para = caso["antes"], caso["coluna"], caso["para"]
    arquivo_listas = os.path.join(pasta, "Listas.lst")
    membros = [(membro, caso["textos"][lista]) for lista, membro in exportacao.MEMBROS_LISTAS]
    with open(arquivo_listas, "wb") as arquivo:
        arquivo.write(formato_arquivo.write_archive(membros))
    csv = os.path.join(pasta, "vendas.csv")
    with open(csv, "wb") as arquivo:
        arquivo.write(caso["dados"])

    nome = NOMES_CAMPOS[coluna]
    if r.random() < 0.3:
        nome = nome.lower()
    comando = [cli, "corrigir", csv, "--campo", nome, "--de", referencia.de_cp1252(caso["de"]),
               "--para", referencia.de_cp1252(para), "--listas", arquivo_listas]
    if caso["nomeados"] is not None:
        comando += ["--registros", ",".join(str(n) for n in caso["nomeados"])]
    processo = subprocess.run(EMULADOR + comando, capture_output=True, check=False)
    # A Windows program's lines end in CR LF.
    saida = processo.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    erros = processo.stderr.decode("utf-8", "replace").replace("\r\n", "\n")
    with open(csv, "rb") as arquivo:
        depois_bytes = arquivo.read()
    copia = csv + ".bak"
    descricao = "column %s, from %r to %r, records %r: exit %d\n    %s%s" % (
        nome, caso["de"], para, caso["nomeados"], processo.returncode, saida, erros)

    # What the program must refuse writes nothing.
    recusa = None
    if caso["recusado"]:
        recusa = "O campo %s" % NOMES_CAMPOS[coluna]
    elif caso["intruso"] is not None:
        recusa = "o registro %d" % caso["intruso"]
    if recusa is not None:
        diferencas = []
        if processo.returncode != 2 or recusa not in erros:
            diferencas.append("expected exit 2 naming %r; " % recusa + descricao)
        if depois_bytes != caso["dados"] or os.path.exists(copia):
            diferencas.append("the file changed or a copy was kept, though refused")
        return diferencas

    # The fields that change: those whose value in the file is not the new value already.
    mudam = [n for n in caso["corrigidos"]
             if apara(antes.campo_no_arquivo(n, coluna)) != apara(para)]
    quantidade = len(mudam)
    esperado = "%d %s\n" % (quantidade, "campo corrigido" if quantidade == 1 else
                            "campos corrigidos")
    if processo.returncode != 0 or not saida.startswith(esperado):
        return ["expected exit 0 and %r; " % esperado + descricao]
    if quantidade == 0:
        if depois_bytes != caso["dados"] or os.path.exists(copia):
            return ["nothing to correct, yet the file changed or a copy was kept; " + descricao]
        return []

    diferencas = []
    with open(copia, "rb") as arquivo:
        if arquivo.read() != caso["dados"]:
            diferencas.append("the copy is not the file as it was")

    # The records as this script loads the file written.
    depois = Carga(depois_bytes, caso["listas"])
    if (len(depois.registros), depois.curtas, depois.codificacao) != (
            len(antes.registros), antes.curtas, antes.codificacao):
        diferencas.append("records %d, short lines %r, %s; before %d, %r, %s; " % (
            len(depois.registros), depois.curtas, depois.codificacao, len(antes.registros),
            antes.curtas, antes.codificacao) + descricao)
        return diferencas
    nova_celula = celula_esperada(coluna, para, caso["listas"])
    for numero, (velho, novo) in enumerate(zip(antes.registros, depois.registros), start=1):
        for c in range(1, 25):
            alvo = nova_celula if (c == coluna and numero in mudam) else velho[c]
            if novo[c] != alvo:
                diferencas.append("record %d, column %s: %r, expected %r; " % (
                    numero, NOMES_CAMPOS[c], novo[c], alvo) + descricao)
                return diferencas

    # Every byte outside the corrected values, line by line.
    linhas_corrigidas = {antes.linha_do_registro[n - 1]: n for n in mudam}
    velhos, novos = trechos(caso["dados"]), trechos(depois_bytes)
    if len(velhos) != len(novos):
        return diferencas + ["%d lines, %d before; " % (len(novos), len(velhos)) + descricao]
    valor_novo = no_arquivo(apara(para), antes.codificacao)
    for k, (velho, novo) in enumerate(zip(velhos, novos), start=1):
        registro = linhas_corrigidas.get(k)
        if registro is None:
            if velho != novo:
                diferencas.append("line %d changed: %r -> %r; " % (k, velho, novo) + descricao)
        elif not troca_so_o_valor(velho, novo, valor_novo,
                                  apara(antes.campo_no_arquivo(registro, coluna)),
                                  antes.codificacao):
            diferencas.append("line %d (record %d) is not its old line with the value "
                              "replaced: %r -> %r; " % (k, registro, velho, novo) + descricao)
        if diferencas:
            break
    return diferencas


def main():
    return exportacao.roda_casos(__doc__.splitlines()[0], confere_caso, 80,
                                 "quenvara-correcao-", "corrections agree")


if __name__ == "__main__":
    sys.exit(main())
