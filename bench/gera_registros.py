#!/usr/bin/env python3
"""Writes a realistic record file for measurements.

Entries are drawn from the shipped reference lists; buyers in Brazil carry valid numeric CPFs or
CNPJs (never one digit repeated); about 5% of the records carry one or two faults (none with
--sem-erros, all of them with --todos-com-erros); with --marca-errada every tenth record carries
the brand TAURSU, a group to correct at once. The same seed gives the same file.

    gera_registros.py <quantidade> <saida.csv> [--semente N] [--listas data/listas]
                      [--sem-erros | --todos-com-erros] [--marcas-distintas] [--marca-errada]
    gera_registros.py --listas-grandes <entradas> <pasta> [--listas data/listas]

The second form writes the seven list files into <pasta>, each grown to <entradas> entries by
made-up entries that no record holds, of the usual length, placed before the shipped ones (the
far end of the list for a search that walks it); "quenvara-cli listas empacotar" packs them into
a Listas.lst.
"""
import argparse
import os
import random


def le_lista(pasta, nome):
    with open(os.path.join(pasta, nome), 'rb') as arquivo:
        return [l for l in arquivo.read().decode('cp1252').splitlines() if l.strip()]


def digito(numeros, pesos):
    resto = sum(n * p for n, p in zip(numeros, pesos)) % 11
    return 0 if resto < 2 else 11 - resto


def cpf(rnd):
    d = [rnd.randrange(10) for _ in range(9)]
    while len(set(d)) == 1:  # one digit repeated is a placeholder, refused like a wrong digit
        d = [rnd.randrange(10) for _ in range(9)]
    d.append(digito(d, range(10, 1, -1)))
    d.append(digito(d, range(11, 1, -1)))
    return ''.join(map(str, d))


def cnpj(rnd):
    d = [rnd.randrange(10) for _ in range(8)] + [0, 0, 0, 1]
    d.append(digito(d, [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]))
    d.append(digito(d, [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]))
    return ''.join(map(str, d))


NOMES = ['MARIA', 'JOSE', 'ANTONIO', 'ANA', 'FRANCISCO', 'PAULO', 'CARLOS', 'LUCIA', 'PEDRO',
         'FERNANDA', 'RAFAEL', 'JULIANA', 'MARCOS', 'PATRICIA', 'ROBERTO', 'SANDRA']
SOBRENOMES = ['SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'RODRIGUES', 'FERREIRA', 'ALVES', 'PEREIRA',
              'LIMA', 'GOMES', 'COSTA', 'RIBEIRO', 'MARTINS', 'CARVALHO', 'ALMEIDA', 'LOPES']
RUAS = ['RUA DAS FLORES', 'AV. BRASIL', 'RUA SAO JOAO', 'RUA XV DE NOVEMBRO', 'AV. PAULISTA',
        'RUA DO COMERCIO', 'ESTRADA DO PINHAL', 'RUA DAS ACACIAS']
BAIRROS = ['CENTRO', 'JARDIM AMERICA', 'VILA NOVA', 'ZONA RURAL', 'BELA VISTA', 'SAO CRISTOVAO']
CIDADES = ['CAMPINAS', 'LONDRINA', 'SALVADOR', 'CURITIBA', 'PORTO ALEGRE', 'GOIANIA', 'RECIFE',
           'BELO HORIZONTE', 'MANAUS', 'CUIABA']


# The brand one record in ten carries with --marca-errada: no list has it.
MARCA_ERRADA = 'TAURSU'


def registro(rnd, listas, numero, taxa_erros=0.05, marca_distinta=False, marca_errada=False):
    marcas, especies, modelos, calibres, ufs = listas
    estrangeiro = rnd.random() < 0.03
    empresa = rnd.random() < 0.3
    nome = f'{rnd.choice(NOMES)} {rnd.choice(SOBRENOMES)} {rnd.choice(SOBRENOMES)}'
    razao = f'{rnd.choice(SOBRENOMES)} ARMAS E MUNICOES LTDA' if empresa else nome
    documento = 'EXTERIOR' if estrangeiro else (cnpj(rnd) if empresa else cpf(rnd))
    dia, mes = rnd.randrange(1, 29), rnd.randrange(1, 13)
    campos = [
        '01', '1', rnd.choice(marcas), rnd.choice(especies), rnd.choice(modelos),
        rnd.choice(calibres), f'SN{rnd.randrange(10**8):08d}', '01', documento,
        f'{numero % 1000000:06d}', f'{dia:02d}/{mes:02d}/2024', razao,
        f'{rnd.choice(RUAS)}, {rnd.randrange(1, 3000)}', rnd.choice(BAIRROS), rnd.choice(CIDADES),
        rnd.choice(ufs), f'{rnd.randrange(10**8):08d}', f'{rnd.randrange(10**10):010d}',
        'USA' if estrangeiro else 'BRASIL', f'{rnd.randrange(10**6):06d}', '31/12/2024',
        f'{rnd.randrange(10**9)}', 'SSP/SP', nome,
    ]
    if taxa_erros > 0 and rnd.random() < taxa_erros:
        for _ in range(rnd.choice([1, 2])):
            falha = rnd.randrange(6)
            if falha == 0:
                campos[2] = campos[2].lower()                  # brand in the wrong case
            elif falha == 1:
                campos[5] = campos[5] + ' X'                   # unknown calibre
            elif falha == 2 and not estrangeiro:
                campos[8] = campos[8][:-1] + str((int(campos[8][-1]) + 1) % 10)  # wrong digit
            elif falha == 3:
                campos[15] = 'XX'                              # unknown state
            elif falha == 4:
                campos[10] = f'{dia}/{mes}'                    # short invoice date
            else:
                campos[18] = 'ALEMANIA'                        # unknown country
    if marca_errada and numero % 10 == 0:
        campos[2] = MARCA_ERRADA                               # one record in ten, as typed
    if marca_distinta:
        numero_texto = str(numero)                             # a brand no other record has,
        campos[2] = campos[2][:15 - len(numero_texto)] + numero_texto  # as the field keeps it
    return ';'.join(campos)


ARQUIVOS_LISTAS = ['Paises.TXT', 'PRelacionados.txt', 'UF.txt', 'Marcas.txt', 'Especies.txt',
                   'Modelos.txt', 'Calibres.txt']


def listas_grandes(origem, entradas, pasta):
    os.makedirs(pasta, exist_ok=True)
    for nome in ARQUIVOS_LISTAS:
        with open(os.path.join(origem, nome), 'rb') as arquivo:
            enviadas = arquivo.read().decode('cp1252').splitlines()
        falta = max(0, entradas - len(enviadas))
        # As long as the shipped entries usually are (a name of about ten characters, a
        # relation line of about twenty-five), so that the lists weigh what real ones would.
        if nome == 'PRelacionados.txt':
            extras = [f'PAIS{i:07d} <--> ALEMANHA' for i in range(falta)]
        else:
            extras = [f'{nome[:3].upper()}{i:07d}' for i in range(falta)]
        with open(os.path.join(pasta, nome), 'wb') as saida:
            saida.write(''.join(l + '\r\n' for l in extras + enviadas).encode('cp1252'))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('quantidade', type=int)
    parser.add_argument('saida')
    parser.add_argument('--sem-erros', action='store_true',
                        help='no faulty record (a file that "quenvara-cli gerar" accepts)')
    parser.add_argument('--todos-com-erros', action='store_true',
                        help='every record with one or two faults')
    parser.add_argument('--marcas-distintas', action='store_true',
                        help="every record's brand made its own (its number appended): a value "
                             'no list has and no other record shares')
    parser.add_argument('--marca-errada', action='store_true',
                        help=f'every tenth record\'s brand made {MARCA_ERRADA}: a group of '
                             'records to correct at once')
    parser.add_argument('--listas-grandes', action='store_true',
                        help='write grown list files into the folder <saida> instead')
    parser.add_argument('--semente', type=int, default=2024)
    parser.add_argument('--listas', default=os.path.join(os.path.dirname(__file__), '..', 'data',
                                                         'listas'))
    args = parser.parse_args()
    if args.listas_grandes:
        listas_grandes(args.listas, args.quantidade, args.saida)
        return
    rnd = random.Random(args.semente)
    # The chance of a record to be faulty (the files of earlier measurements come out the same).
    taxa = 0.0 if args.sem_erros else 1.0 if args.todos_com_erros else 0.05
    listas = [le_lista(args.listas, n) for n in
              ('Marcas.txt', 'Especies.txt', 'Modelos.txt', 'Calibres.txt', 'UF.txt')]
    with open(args.saida, 'wb') as saida:
        bloco = []
        for numero in range(1, args.quantidade + 1):
            bloco.append(registro(rnd, listas, numero, taxa, args.marcas_distintas,
                                  args.marca_errada))
            if len(bloco) == 10000:
                saida.write(('\r\n'.join(bloco) + '\r\n').encode('cp1252'))
                bloco = []
        if bloco:
            saida.write(('\r\n'.join(bloco) + '\r\n').encode('cp1252'))


if __name__ == '__main__':
    main()
