// Micro-benchmarks of the load: splitting a line, one record's cells and checks, the buyer's
// number alone, the list lookups at two list sizes, and one import line. Each works on a typical
// record line.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apoio/SeparaCampos.h"
#include "base/Arquivo.h"
#include "base/Campos.h"
#include "export/LinhaExportacao.h"
#include "lists/ArquivoListas.h"
#include "validation/DivisorCampos.h"
#include "validation/LotesLinhas.h"
#include "validation/MontadorRegistros.h"
#include "validation/ValidaCNPJCPF.h"
#include "validation/Validacoes.h"

namespace {

using namespace quenvara;

// A line as the generator writes them: every value from the shipped lists, a valid CPF.
constexpr std::string_view kLinha =
    "01;1;CARACAL;ESPINGARDA;SP101;7X57MM;SN17718066;01;57924695559;000003;23/12/2024;"
    "JULIANA RODRIGUES ALVES;RUA DO COMERCIO, 848;BELA VISTA;LONDRINA;AM;23318701;4942042268;"
    "BRASIL;738029;31/12/2024;253065117;SSP/SP;JULIANA RODRIGUES ALVES";

// The fields of kLinha, split once.
const CamposLinha& CamposDaLinha() {
    static DivisorCampos divisor(kLargurasLinha);
    static const CamposLinha campos = [] {
        divisor.Inicia();
        divisor.Alimenta(kLinha);
        divisor.Termina();
        CamposLinha resultado;
        for (std::size_t i = 0; i < kCamposLinha; ++i)
            resultado.campo[i] = divisor.Campo(i);
        resultado.temApostrofo = divisor.TemApostrofo();
        return resultado;
    }();
    return campos;
}

void CarregaListasFonte(ListasReferencia& listas) {
    const std::filesystem::path pasta(QUENVARA_LISTAS_FONTE);
    auto le = [&pasta](const char* nome) {
        std::ifstream arquivo(pasta / nome, std::ios::binary);
        std::string texto((std::istreambuf_iterator<char>(arquivo)), {});
        return LeTextoLista(std::move(texto));
    };
    listas.ListaPaises = le("Paises.TXT");
    listas.ListaPRelacionados = le("PRelacionados.txt");
    listas.ListaUf = le("UF.txt");
    listas.ListaMarcas = le("Marcas.txt");
    listas.ListaEspecies = le("Especies.txt");
    listas.ListaModelos = le("Modelos.txt");
    listas.ListaCalibres = le("Calibres.txt");
}

void BM_SeparaCampos(benchmark::State& estado) {
    for (auto _ : estado)
        benchmark::DoNotOptimize(teste::SeparaCampos(kLinha));
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * kLinha.size()));
}
BENCHMARK(BM_SeparaCampos);

void BM_DivisorCampos(benchmark::State& estado) {
    DivisorCampos divisor(kLargurasLinha);
    for (auto _ : estado) {
        divisor.Inicia();
        divisor.Alimenta(kLinha);
        divisor.Termina();
        benchmark::DoNotOptimize(divisor.Campo(23).data());
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * kLinha.size()));
}
BENCHMARK(BM_DivisorCampos);

// Reading and splitting a file of typical lines, a batch at a time, comparing sixteen or
// thirty-two bytes at a time.
void BM_DivisorLotes(benchmark::State& estado) {
    const auto instrucoes = static_cast<InstrucoesMascaras>(estado.range(0));
    if (!ProcessadorTem(instrucoes)) {
        estado.SkipWithError("the processor lacks these instructions");
        return;
    }
    const std::filesystem::path caminho =
        std::filesystem::temp_directory_path() / "quenvara-bench-lotes.csv";
    std::size_t linhas = 0;
    {
        std::ofstream arquivo(caminho, std::ios::binary);
        for (; linhas * (kLinha.size() + 2) < (std::size_t{32} << 20); ++linhas)
            arquivo << kLinha << "\r\n";
    }
    LoteLinhas lote;
    for (auto _ : estado) {
        Arquivo arquivo = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
        DivisorLotes divisor(arquivo, instrucoes);
        do {
            divisor.Preenche(lote);
        } while (!lote.ultimo);
    }
    std::filesystem::remove(caminho);
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * linhas));
    estado.SetBytesProcessed(
        static_cast<std::int64_t>(estado.iterations() * linhas * (kLinha.size() + 2)));
}
BENCHMARK(BM_DivisorLotes)
    ->Arg(static_cast<int>(InstrucoesMascaras::Sse2))
    ->Arg(static_cast<int>(InstrucoesMascaras::Avx2))
    ->Unit(benchmark::kMillisecond);

// One record: cells, every check, and written into the record table as a row.
void BM_MontadorRegistros(benchmark::State& estado) {
    ListasReferencia listas;
    CarregaListasFonte(listas);
    TabelaRegistros registros;
    TabelaErros erros;
    const CamposLinha& campos = CamposDaLinha();
    MontadorRegistros montador(listas, &registros);
    ContextoValidacao contexto{listas, erros};
    TabelaRegistros::Gravador gravador;
    std::int64_t numero = 0;
    for (auto _ : estado) {
        montador.Monta(contexto, campos, ++numero);
        registros.AcrescentaGravado(registros.Grava(gravador, montador.Celulas()));
        if (numero == 500000) {  // keeps the memory of the run bounded
            estado.PauseTiming();
            registros.Limpa();
            erros.Limpa();
            gravador = TabelaRegistros::Gravador();
            numero = 0;
            estado.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MontadorRegistros);

// The checks alone, on the cells of a record.
void BM_ValidaRegistro(benchmark::State& estado) {
    ListasReferencia listas;
    CarregaListasFonte(listas);
    TabelaErros erros;
    VistasRegistro celulas{};
    for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna)
        celulas[coluna] = CamposDaLinha().campo[static_cast<std::size_t>(coluna - kPrimeiroCampo)];
    ContextoValidacao contexto{listas, erros};
    for (auto _ : estado)
        ValidaRegistro(contexto, celulas, celulas[kColunaPais]);
    benchmark::DoNotOptimize(erros.QtdErros());
}
BENCHMARK(BM_ValidaRegistro);

// The buyer's number alone: a CPF, a CNPJ, a punctuated CPF, an alphanumeric CNPJ.
void BM_CNPJCPFCorreto(benchmark::State& estado) {
    constexpr std::array<std::string_view, 4> kValores = {"57924695559", "11222333000181",
                                                          "529.982.247-25", "12ABC34501DE35"};
    const std::string_view valor = kValores[static_cast<std::size_t>(estado.range(0))];
    for (auto _ : estado) {
        benchmark::DoNotOptimize(valor.data());
        benchmark::DoNotOptimize(CNPJCPFCorreto(valor));
    }
}
BENCHMARK(BM_CNPJCPFCorreto)->DenseRange(0, 3);

// A brand found in a list of the given size: the cost must not grow with the list.
void BM_ListaContemAparado(benchmark::State& estado) {
    ListaTextos lista;
    std::vector<std::string> itens;
    for (std::int64_t i = 0; i < estado.range(0); ++i)
        itens.push_back("MARCA INVENTADA " + std::to_string(i));
    itens.push_back("TAURUS");
    lista.Define(itens);
    lista.ContemAparado("TAURUS");  // the index is built on the first lookup
    for (auto _ : estado)
        benchmark::DoNotOptimize(lista.ContemAparado("TAURUS"));
}
BENCHMARK(BM_ListaContemAparado)->Arg(100)->Arg(100000);

void BM_LinhaExportacao(benchmark::State& estado) {
    ListasReferencia listas;
    CarregaListasFonte(listas);
    TabelaRegistros registros;
    TabelaErros erros;
    MontadorRegistros montador(listas, &registros);
    ContextoValidacao contexto{listas, erros};
    montador.Monta(contexto, CamposDaLinha(), 1);
    registros.Adiciona(montador.Celulas());
    std::string saida;
    for (auto _ : estado) {
        saida.clear();
        AcrescentaLinhaExportacao(registros, 1, saida);
        benchmark::DoNotOptimize(saida.data());
    }
}
BENCHMARK(BM_LinhaExportacao);

}  // namespace

BENCHMARK_MAIN();
