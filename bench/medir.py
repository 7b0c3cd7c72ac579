#!/usr/bin/env python3
"""Measures quenvara-cli on large record files and prints each target as a ratio.

Builds a Release tree, generates the record files (seeded, so every run measures the same
files), warms the page cache and times every command a few times, keeping the fastest run; the
peak memory is the largest resident size the system reported for the command. Everything that
a ratio compares is measured in the same run, on the same machine.

    bench/medir.py [--pasta /tmp/quenvara-medidas] [--repeticoes 3] [--build build-bench]
                   [--quantidades 100000,1000000] [--sem-compilar]
                   [--cli-referencia <outro quenvara-cli>] [--so-relatorios] [--so-correcoes]

--so-relatorios measures only the reports (--relatorio, --resumo) of files whose every record is
in error, against verificar on them.

--so-correcoes measures only the corrections: a group of one record in ten (the brand TAURSU)
corrected at once in the largest file, the step against one load and the save against `cp`.

--cli-referencia measures `verificar` of the largest file also with another build of
quenvara-cli (say, of an earlier commit, with its Listas.lst beside it), right after this one's,
and gives the ratio: what a change costs.
"""
import argparse
import os
import platform
import shutil
import re
import subprocess
import sys
import tempfile
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GERADOR = os.path.join(RAIZ, 'bench', 'gera_registros.py')

LEITURA_PYTHON = (
    'import csv, sys\n'
    'with open(sys.argv[1], encoding="cp1252", newline="") as f:\n'
    '    for linha in csv.reader(f, delimiter=";"):\n'
    '        pass\n')


def compila(build):
    """Builds quenvara-cli and the measuring programs; the desktop one when Qt is there."""
    comum = ['cmake', '-S', RAIZ, '-B', build, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Release',
             '-DQUENVARA_TESTS=OFF', '-DQUENVARA_BENCH=ON']
    com_janelas = subprocess.run(comum + ['-DQUENVARA_DESKTOP=ON'], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL).returncode == 0
    if not com_janelas:
        subprocess.run(comum + ['-DQUENVARA_DESKTOP=OFF'], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(['cmake', '--build', build, '-j2'], check=True, stdout=subprocess.DEVNULL)


def gera(destino, *argumentos):
    if not os.path.exists(destino):
        print(f'  gerando {os.path.basename(destino)}...', file=sys.stderr)
        subprocess.run([sys.executable, GERADOR, *argumentos], check=True)


def executa(comando, captura=False):
    """One run under /usr/bin/time: (wall s, CPU s, peak resident MB, exit code, the start of
    what the command printed). The wall time is taken here, to the microsecond: /usr/bin/time
    gives hundredths, and `wc -l` of a small file takes less than one."""
    with tempfile.NamedTemporaryFile('r', suffix='.tempo') as tempo, \
            tempfile.TemporaryFile() as saida:
        inicio = time.perf_counter()
        processo = subprocess.run(['/usr/bin/time', '-f', '%e %U %S %M', '-o', tempo.name,
                                   *comando], stdout=saida if captura else subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        parede = time.perf_counter() - inicio
        campos = tempo.read().split('\n')
        saida.seek(0)
        processo.stdout = saida.read(4096)
    _, usuario, sistema, pico = [c for c in campos if c.strip()][-1].split()
    return (parede, float(usuario) + float(sistema), int(pico) / 1024.0,
            processo.returncode, processo.stdout.decode('utf-8', 'replace'))


class Medida:
    def __init__(self, parede, cpu, memoria):
        self.parede, self.cpu, self.memoria = parede, cpu, memoria


def mede(comando, repeticoes, codigos=(0,), captura=False):
    """The fastest of `repeticoes` runs, with the largest peak memory seen in any of them."""
    melhor = None
    memoria = 0.0
    for _ in range(repeticoes):
        parede, cpu, pico, codigo, saida = executa(comando, captura)
        if codigo not in codigos:
            raise SystemExit(f'falhou ({codigo}): {" ".join(comando)}')
        memoria = max(memoria, pico)
        if melhor is None or parede < melhor[0]:
            melhor = (parede, cpu, saida)
    medida = Medida(melhor[0], melhor[1], memoria)
    medida.saida = melhor[2]
    return medida


def mede_par(primeiro, segundo, repeticoes, codigos=(0,)):
    """Two commands measured in turns, run after run, so that a change in the machine's load
    falls on both alike: the fastest run of each."""
    melhores = [None, None]
    memorias = [0.0, 0.0]
    for _ in range(repeticoes):
        for i, comando in enumerate((primeiro, segundo)):
            parede, cpu, pico, codigo, _ = executa(comando)
            if codigo not in codigos:
                raise SystemExit(f'falhou ({codigo}): {" ".join(comando)}')
            memorias[i] = max(memorias[i], pico)
            if melhores[i] is None or parede < melhores[i][0]:
                melhores[i] = (parede, cpu)
    return [Medida(m[0], m[1], memoria) for m, memoria in zip(melhores, memorias)]


def aquece(*arquivos):
    for arquivo in arquivos:
        with open(arquivo, 'rb') as f:
            while f.read(1 << 24):
                pass


def maquina():
    modelo = platform.processor() or platform.machine()
    try:
        with open('/proc/cpuinfo') as f:
            for linha in f:
                if linha.startswith('model name'):
                    modelo = linha.split(':', 1)[1].strip()
                    break
    except OSError:
        pass
    memoria = ''
    try:
        with open('/proc/meminfo') as f:
            kb = int(f.readline().split()[1])
            memoria = f', {kb / 1024 / 1024:.0f} GiB de memória'
    except (OSError, ValueError, IndexError):
        pass
    carga = ''
    if hasattr(os, 'getloadavg'):
        carga = ', carga média {:.1f}'.format(os.getloadavg()[0])
    return (f'{modelo}, {os.cpu_count()} núcleos{memoria}; {platform.system()} '
            f'{platform.release()}{carga}')


class Tabela:
    def __init__(self):
        self.linhas = []

    def medida(self, nome, medida, tamanho=None):
        memoria = f'{medida.memoria:8.0f}'
        if tamanho:
            memoria += f' ({medida.memoria * 1024 * 1024 / tamanho:.2f}x)'
        self.linhas.append((nome, f'{medida.parede:7.3f}', f'{medida.cpu:7.2f}', memoria))

    def meta(self, nome, valor, limite, atingida, unidade='x'):
        self.linhas.append((nome, f'{valor:.2f}{unidade}', limite,
                            'atingida' if atingida else 'NÃO atingida'))

    def texto(self, titulo, colunas):
        largura = [max(len(str(l[i])) for l in self.linhas + [colunas]) for i in range(4)]
        saida = [titulo]
        for linha in [colunas] + self.linhas:
            saida.append('  ' + ' | '.join(str(c).ljust(largura[i]) for i, c in enumerate(linha)))
        return '\n'.join(saida)


def medir_relatorios(cli, caminho, maior, r, medidas, metas):
    """The reports of a file whose every record is in error: the CSV report and the summary
    have a line or a group to make for every error row. Two such files: one or two of the
    usual faults in each record (a few hundred groups), and the same with every record's brand
    its own (a million groups, and a million searches for suggestions). Each report against
    verificar on the same file, measured in turns."""
    print('medindo os relatórios de arquivos todos com erros...', file=sys.stderr)
    relatorio = caminho('relatorio_todos.csv')
    for sufixo, opcoes, nome in (('todos_com_erros', ['--todos-com-erros'], 'todos com erros'),
                                 ('marcas_distintas', ['--todos-com-erros', '--marcas-distintas'],
                                  'todos com erros, marcas distintas')):
        todos = caminho(f'registros_{maior}_{sufixo}.csv')
        gera(todos, str(maior), todos, *opcoes)
        aquece(todos)
        tamanho = os.path.getsize(todos)
        simples, csv = mede_par([cli, 'verificar', todos],
                                [cli, 'verificar', todos, '--relatorio', relatorio], r,
                                codigos=(1,))
        simples_resumo, resumo = mede_par([cli, 'verificar', todos],
                                          [cli, 'verificar', '--resumo', todos], r, codigos=(1,))
        medidas.medida(f'verificar, {maior} registros {nome}', simples, tamanho)
        medidas.medida(f'verificar --relatorio, {maior} registros {nome}', csv, tamanho)
        medidas.medida(f'verificar --resumo, {maior} registros {nome}', resumo, tamanho)
        metas.meta(f'verificar --relatorio / verificar, {nome}', csv.parede / simples.parede,
                   'no máximo 1,5x', csv.parede <= 1.5 * simples.parede)
        metas.meta(f'verificar --resumo / verificar, {nome}',
                   resumo.parede / simples_resumo.parede, 'no máximo 1,5x',
                   resumo.parede <= 1.5 * simples_resumo.parede)


def medir_correcoes(cli, build, caminho, maior, r, medidas, metas):
    """A wrong brand in one record in ten of the largest file, corrected at once: through the
    core (bench/correcao_nucleo, each part timed apart), the step (every record made again and
    checked, the error rows replaced) against that run's load, and the save (the file written
    anew and made durable, the old one kept as .bak) against `cp` of the same file, and against
    `cp` followed by `sync` of the copy (the save waits for the disk, cp does not). Also the
    whole `quenvara-cli corrigir`, against verificar --json (which keeps the records, as the
    corrections need). Each run works on a fresh copy of the file."""
    nucleo = os.path.join(build, 'bin', 'correcao_nucleo')
    if not os.path.exists(nucleo):
        metas.linhas.append(('correções', 'n/d', '', 'sem bench/correcao_nucleo: não medido'))
        return
    print('medindo as correções...', file=sys.stderr)
    origem = caminho(f'registros_{maior}_marca_errada.csv')
    gera(origem, str(maior), origem, '--marca-errada')
    trabalho = caminho('correcao_trabalho.csv')
    copia_cp = caminho('correcao_cp.csv')
    listas = os.path.join(build, 'bin', 'Listas.lst')
    tamanho = os.path.getsize(origem)

    def copia_nova():
        for nome in (trabalho, trabalho + '.bak', copia_cp):
            if os.path.exists(nome):
                os.remove(nome)
        shutil.copyfile(origem, trabalho)
        aquece(trabalho)

    partes = {}
    for _ in range(r):
        copia_nova()
        saida = subprocess.run([nucleo, trabalho, listas, '3', 'TAURSU', 'TAURUS'], check=True,
                               capture_output=True, text=True).stdout
        for linha in saida.splitlines():
            nome, _, resto = linha.partition(': ')
            segundos = float(resto.split(' s')[0])
            if nome not in partes or segundos < partes[nome][0]:
                partes[nome] = (segundos, resto)
    for nome in ('carga', 'selecao', 'correcao', 'gravacao'):
        metas.linhas.append((f'  núcleo, {nome}', f'{partes[nome][0]:.3f} s', partes[nome][1],
                             ''))
    carga, correcao, gravacao = (partes[n][0] for n in ('carga', 'correcao', 'gravacao'))
    copia_nova()
    cp = mede(['cp', trabalho, copia_cp], r)
    cp_sync = mede(['sh', '-c', 'rm -f "$2" && cp "$1" "$2" && sync "$2"', 'cp', trabalho,
                    copia_cp], r)
    medidas.medida(f'cp do arquivo de {maior} registros', cp, tamanho)
    medidas.medida('  cp seguido de sync da cópia', cp_sync, tamanho)
    metas.meta(f'correção de {maior // 10} registros (aplicada e conferida) / uma carga',
               correcao / carga, 'abaixo de 1x', correcao < carga)
    metas.meta('gravação das correções / cp do arquivo', gravacao / cp.parede, 'no máximo 2x',
               gravacao <= 2 * cp.parede)
    metas.meta('  gravação das correções / cp seguido de sync', gravacao / cp_sync.parede,
               '(referência)', True)

    # The whole command, on a fresh copy each time.
    melhor = None
    for _ in range(r):
        copia_nova()
        medida = mede([cli, 'corrigir', trabalho, '--campo', 'MARCA_ARMA', '--de', 'TAURSU',
                       '--para', 'TAURUS'], 1)
        if melhor is None or medida.parede < melhor.parede:
            melhor = medida
    verificar_json = mede([cli, 'verificar', '--json', origem], r, codigos=(0, 1))
    medidas.medida(f'quenvara-cli corrigir, {maior // 10} de {maior} registros', melhor, tamanho)
    medidas.medida(f'verificar --json, {maior} registros', verificar_json, tamanho)
    metas.meta('  corrigir / verificar --json', melhor.parede / verificar_json.parede,
               '(referência)', True)
    for nome in (trabalho, trabalho + '.bak', copia_cp):
        if os.path.exists(nome):
            os.remove(nome)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--pasta', default=os.path.join('/tmp', 'quenvara-medidas'))
    parser.add_argument('--repeticoes', type=int, default=3)
    parser.add_argument('--build', default=os.path.join(RAIZ, 'build-bench'))
    parser.add_argument('--quantidades', default='100000,1000000')
    parser.add_argument('--sem-compilar', action='store_true')
    parser.add_argument('--cli-referencia')
    parser.add_argument('--so-relatorios', action='store_true',
                        help='only the reports of a file whose every record is in error')
    parser.add_argument('--so-correcoes', action='store_true',
                        help='only the corrections of a group of records in the largest file')
    args = parser.parse_args()
    quantidades = [int(q) for q in args.quantidades.split(',')]
    maior = max(quantidades)
    os.makedirs(args.pasta, exist_ok=True)

    if not args.sem_compilar:
        print('compilando (Release)...', file=sys.stderr)
        compila(args.build)
    cli = os.path.join(args.build, 'bin', 'quenvara-cli')

    def caminho(nome):
        return os.path.join(args.pasta, nome)

    if args.so_relatorios:
        medidas, metas = Tabela(), Tabela()
        medir_relatorios(cli, caminho, maior, args.repeticoes, medidas, metas)
        imprime(medidas, metas, args.repeticoes)
        return
    if args.so_correcoes:
        medidas, metas = Tabela(), Tabela()
        medir_correcoes(cli, args.build, caminho, maior, args.repeticoes, medidas, metas)
        imprime(medidas, metas, args.repeticoes)
        return

    arquivos = {}
    for q in quantidades:
        arquivos[q] = caminho(f'registros_{q}.csv')
        gera(arquivos[q], str(q), arquivos[q])
    sem_erros = caminho(f'registros_{maior}_sem_erros.csv')
    gera(sem_erros, str(maior), sem_erros, '--sem-erros')
    pasta_grandes = caminho('listas_100000')
    gera(pasta_grandes, '--listas-grandes', '100000', pasta_grandes)
    listas_grandes = caminho('Listas_100000.lst')
    if not os.path.exists(listas_grandes):
        subprocess.run([cli, 'listas', 'empacotar', pasta_grandes, listas_grandes], check=True)
    aquece(*arquivos.values(), sem_erros)

    r = args.repeticoes
    medidas = Tabela()
    metas = Tabela()
    verificar = {}
    razoes = {}
    for q in quantidades:
        arquivo = arquivos[q]
        tamanho = os.path.getsize(arquivo)
        print(f'medindo {q} registros ({tamanho / 1e6:.0f} MB)...', file=sys.stderr)
        # wc -l and verificar one after the other in each repetition: the ratio of each pair
        # shows how much the machine's other work moved the figures.
        pares = [(mede(['wc', '-l', arquivo], 1), mede([cli, 'verificar', arquivo], 1, codigos=(0, 1)))
                 for _ in range(r)]
        razoes[q] = [v.parede / w.parede for w, v in pares]
        wc = min((w for w, _ in pares), key=lambda m: m.parede)
        verificar[q] = min((v for _, v in pares), key=lambda m: m.parede)
        verificar[q].memoria = max(v.memoria for _, v in pares)
        csv = mede([sys.executable, '-c', LEITURA_PYTHON, arquivo], r)
        medidas.medida(f'wc -l, {q} registros', wc, tamanho)
        medidas.medida(f'Python csv.reader, {q} registros', csv, tamanho)
        medidas.medida(f'quenvara-cli verificar, {q} registros', verificar[q], tamanho)
        metas.meta(f'verificar / wc -l, {q} registros', verificar[q].parede / wc.parede,
                   'no máximo 5x' if q == maior else '(referência)',
                   verificar[q].parede <= 5 * wc.parede)
        ordenadas = sorted(razoes[q])
        metas.linhas.append((f'  a mesma razão em cada repetição', ' / '.join(
            f'{x:.1f}' for x in ordenadas).replace('.', ',') + 'x', 'menor / ... / maior', ''))
        metas.meta(f'verificar / csv.reader, {q} registros', verificar[q].parede / csv.parede,
                   'abaixo de 1x' if q == maior else '(referência)',
                   verificar[q].parede < csv.parede)
        metas.meta(f'memória de verificar / arquivo, {q} registros',
                   verificar[q].memoria * 1024 * 1024 / tamanho,
                   'no máximo 2x' if q == maior else '(referência)',
                   verificar[q].memoria * 1024 * 1024 <= 2 * tamanho)
        if q == maior and args.cli_referencia:
            referencia = mede([args.cli_referencia, 'verificar', arquivo], r, codigos=(0, 1))
            medidas.medida(f'verificar da compilação de referência, {q} registros', referencia,
                           tamanho)
            metas.meta('verificar / o da compilação de referência',
                       verificar[q].parede / referencia.parede, 'no máximo 1,10x',
                       verificar[q].parede <= 1.10 * referencia.parede)

    # The same records saved as UTF-8, without the mark (the rest of the file read ahead once
    # from the first accent, to decide, then converted as it is read) and with it.
    arquivo = arquivos[maior]
    for marca, nome in ((b'', 'utf8'), (b'\xef\xbb\xbf', 'utf8_marca')):
        utf8 = caminho(f'registros_{maior}_{nome}.csv')
        if not os.path.exists(utf8):
            with open(arquivo, 'rb') as origem, open(utf8, 'wb') as destino:
                destino.write(marca + origem.read().decode('cp1252').encode('utf-8'))
        aquece(utf8)
        medida = mede([cli, 'verificar', utf8], r, codigos=(0, 1))
        medidas.medida(f'verificar, {maior} registros em UTF-8' + (' com a marca' if marca else ''),
                       medida, os.path.getsize(utf8))
        metas.meta('  o mesmo arquivo em UTF-8' + (' com a marca' if marca else '') +
                   ' / em Windows-1252', medida.parede / verificar[maior].parede, '(referência)',
                   True)

    # The lists: the same records checked against lists of 100,000 entries each. Loading the
    # lists (and building their indexes, on the first record) is measured apart, on a file of
    # that one record.
    print('medindo listas de 100.000 entradas...', file=sys.stderr)
    arquivo = arquivos[maior]
    tamanho = os.path.getsize(arquivo)
    um_registro = caminho('um_registro.csv')
    with open(arquivo, 'rb') as origem, open(um_registro, 'wb') as destino:
        destino.write(origem.readline())
    grandes = mede([cli, 'verificar', arquivo, '--listas', listas_grandes], r, codigos=(0, 1))
    so_listas = mede([cli, 'verificar', um_registro], r, codigos=(0, 1))
    so_listas_grandes = mede([cli, 'verificar', um_registro, '--listas', listas_grandes], r,
                             codigos=(0, 1))
    medidas.medida(f'verificar, {maior} registros, listas de 100.000', grandes, tamanho)
    medidas.medida('verificar, 1 registro, listas distribuídas', so_listas)
    medidas.medida('verificar, 1 registro, listas de 100.000', so_listas_grandes)
    normal = verificar[maior]
    metas.meta('verificar com listas de 100.000 / com as distribuídas',
               grandes.parede / normal.parede, 'no máximo 1,2x',
               grandes.parede <= 1.2 * normal.parede)
    conferencia = (grandes.parede - so_listas_grandes.parede) / (normal.parede - so_listas.parede)
    metas.meta('  o mesmo, fora a carga das listas (1 registro)', conferencia, 'no máximo 1,10x',
               conferencia <= 1.10)

    # The summary of the errors (--resumo): grouping the error rows and the suggestions for the
    # values not found in a list, against verificar on the same file, measured in turns; with
    # the lists of 100,000 entries the indexes of the suggestions are built in the run.
    print('medindo o resumo dos erros...', file=sys.stderr)
    simples, resumo = mede_par([cli, 'verificar', arquivo], [cli, 'verificar', '--resumo', arquivo],
                               r, codigos=(0, 1))
    simples_grandes, resumo_grandes = mede_par(
        [cli, 'verificar', arquivo, '--listas', listas_grandes],
        [cli, 'verificar', '--resumo', arquivo, '--listas', listas_grandes], r, codigos=(0, 1))
    medidas.medida(f'verificar --resumo, {maior} registros', resumo, tamanho)
    medidas.medida(f'verificar --resumo, {maior} registros, listas de 100.000', resumo_grandes,
                   tamanho)
    metas.meta('verificar --resumo / verificar', resumo.parede / simples.parede, 'no máximo 1,2x',
               resumo.parede <= 1.2 * simples.parede)
    metas.meta('o mesmo, com listas de 100.000 entradas', resumo_grandes.parede /
               simples_grandes.parede, 'no máximo 2x',
               resumo_grandes.parede <= 2 * simples_grandes.parede)

    medir_relatorios(cli, caminho, maior, r, medidas, metas)
    medir_correcoes(cli, args.build, caminho, maior, r, medidas, metas)

    # The import file: gerar on an error-free file against verificar on it plus gzip -6 on the
    # record lines it packs ("temp.1", taken back out of the generated file).
    print('medindo gerar...', file=sys.stderr)
    tamanho = os.path.getsize(sem_erros)
    saida = caminho('gerado')
    extraido = caminho('extraido')
    for pasta in (saida, extraido):
        shutil.rmtree(pasta, ignore_errors=True)
        os.makedirs(pasta)
    gerar = mede([cli, 'gerar', sem_erros, saida], r)
    vld = [n for n in os.listdir(saida) if n.endswith('.vld')][0]
    subprocess.run([cli, 'extrair', os.path.join(saida, vld), extraido], check=True,
                   stdout=subprocess.DEVNULL)
    temp1 = os.path.join(extraido, 'temp.1')
    aquece(temp1)
    verificar_ok = mede([cli, 'verificar', sem_erros], r)
    gzip = mede(['gzip', '-6', '-c', temp1], r)
    medidas.medida(f'verificar, {maior} registros sem erros', verificar_ok, tamanho)
    medidas.medida(f'gzip -6 de temp.1 ({os.path.getsize(temp1) / 1e6:.0f} MB)', gzip)
    medidas.medida(f'quenvara-cli gerar, {maior} registros sem erros', gerar, tamanho)
    base = verificar_ok.parede + gzip.parede
    metas.meta('gerar / (verificar + gzip -6)', gerar.parede / base, 'no máximo 1,5x',
               gerar.parede <= 1.5 * base)

    # What each way of making the load quick brings: the core's load of the largest file
    # (records checked and counted, as verificar does), each way switched off in turn.
    nucleo_etapas = os.path.join(args.build, 'bin', 'carga_nucleo')
    if os.path.exists(nucleo_etapas):
        print('medindo as etapas da carga...', file=sys.stderr)
        arquivo = arquivos[maior]
        tamanho = os.path.getsize(arquivo)
        listas = os.path.join(args.build, 'bin', 'Listas.lst')
        wc = mede(['wc', '-l', arquivo], r)
        for nome, opcoes in (('uma thread, 16 bytes por vez (SSE2)', ['--uma-thread', '--sse2']),
                             ('uma thread, 32 bytes por vez (AVX2)', ['--uma-thread']),
                             ('duas threads, 16 bytes por vez (SSE2)', ['--sse2']),
                             ('duas threads, 32 bytes por vez (AVX2)', []),
                             ('duas threads, guardando os registros', ['--guardar']),
                             ('uma thread, guardando os registros', ['--guardar', '--uma-thread'])):
            etapa = mede([nucleo_etapas, arquivo, listas, *opcoes], r)
            medidas.medida(f'núcleo, {nome}', etapa, tamanho)
            metas.meta(f'  núcleo, {nome} / wc -l', etapa.parede / wc.parede, '(referência)',
                       True)

    # The desktop program: its real main window, offscreen, loads the largest file; the same
    # load through the core alone shows what the window adds.
    janela = os.path.join(args.build, 'bin', 'carga_janela')
    arquivo = arquivos[maior]
    tamanho = os.path.getsize(arquivo)
    listas = os.path.join(args.build, 'bin', 'Listas.lst')
    if os.path.exists(janela):
        print('medindo o programa de janelas...', file=sys.stderr)
        desktop = mede([janela, arquivo, listas], r)
        nucleo = mede([janela, arquivo, listas, '--sem-janela'], r)
        rolagem = mede([janela, arquivo, listas, '--rolar'], 1, captura=True)
        medidas.medida(f'programa de janelas, carga de {maior} registros', desktop, tamanho)
        medidas.medida(f'núcleo sem janela, guardando os {maior} registros', nucleo, tamanho)
        metas.meta('programa de janelas / verificar', desktop.parede / normal.parede,
                   'no máximo 1,5x', desktop.parede <= 1.5 * normal.parede)
        metas.meta('  programa de janelas / núcleo guardando os registros',
                   desktop.parede / nucleo.parede, '(referência)', True)
        metas.meta('memória do programa de janelas / arquivo', desktop.memoria * 1024 * 1024 / tamanho,
                   'no máximo 2,5x', desktop.memoria * 1024 * 1024 <= 2.5 * tamanho)
        pagina = re.search(r'mais lenta ([0-9.]+) ms, média ([0-9.]+) ms', rolagem.saida)
        if pagina:
            lenta = float(pagina.group(1))
            metas.meta('rolagem: página mais lenta da grade', lenta, 'até 50 ms', lenta <= 50,
                       unidade=f' ms (média {float(pagina.group(2)):.2f} ms)')
    else:
        metas.linhas.append(('programa de janelas / verificar', 'n/d', 'no máximo 1,5x',
                             'sem Qt: não medido'))

    imprime(medidas, metas, r)


def imprime(medidas, metas, r):
    print()
    print(f'Máquina: {maquina()}')
    print(f'Melhor de {r} execuções; arquivos em cache.')
    print()
    print(medidas.texto('Medidas', ('Comando', 'Tempo (s)', 'CPU (s)', 'Memória (MB)')))
    print()
    print(metas.texto('Metas', ('Meta', 'Medido', 'Limite', 'Situação')))


if __name__ == '__main__':
    main()
