// Test tool: loads a record file with the given reference lists and prints what the load left
// behind (the record table, the error table, what the user was told and asked, the counters,
// the record lines with data ignored, the file's encoding) in a plain line format, so that an
// independent implementation can be compared with it.
//
//     despeja_carga <record file> <list folder> [answers]
//
// The list folder holds one file per list (ListaPaises.txt, ListaPRelacionados.txt, ListaUf.txt,
// ListaMarcas.txt, ListaEspecies.txt, ListaModelos.txt, ListaCalibres.txt), one entry a line,
// written escaped as below. `answers` holds one letter per short-line question: S for Yes,
// N for No; Yes when they run out. With --lote, a job file names many loads, one a line.
//
// Output escaping: a byte below 32, from 127 up, "\" or "|" is written as "\" and two hex digits.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "base/Falha.h"
#include "base/Interacao.h"
#include "validation/CarregarArquivo.h"

namespace {

using namespace quenvara;

std::string Escapa(std::string_view texto) {
    static const char kHexa[] = "0123456789ABCDEF";
    std::string saida;
    for (char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b >= 127 || c == '\\' || c == '|') {
            saida += '\\';
            saida += kHexa[b >> 4];
            saida += kHexa[b & 15];
        } else {
            saida += c;
        }
    }
    return saida;
}

std::string Desescapa(std::string_view texto) {
    std::string saida;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\\' && i + 2 < texto.size()) {
            saida += static_cast<char>(std::stoi(std::string(texto.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            saida += texto[i];
        }
    }
    return saida;
}

std::vector<std::string> LeLista(const std::filesystem::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) throw std::runtime_error("cannot read " + arquivo.string());
    std::vector<std::string> entradas;
    std::string linha;
    while (std::getline(entrada, linha))
        entradas.push_back(Desescapa(linha));
    return entradas;
}

class InteracaoRegistrada : public Interacao {
  public:
    explicit InteracaoRegistrada(std::string respostas) : respostas_(std::move(respostas)) {}

    std::vector<std::string> eventos;

    void Mensagem(std::string_view texto) override {
        eventos.push_back("mensagem " + Escapa(texto));
    }
    bool Pergunta(std::string_view legenda, std::string_view texto) override {
        eventos.push_back("pergunta " + Escapa(legenda) + "|" + Escapa(texto));
        if (proxima_ >= respostas_.size()) return true;
        return respostas_[proxima_++] != 'N';
    }
    void InicioCarga(std::string_view) override {}
    void ProgressoCarga(int, std::int64_t) override {}
    void FimCarga() override {}
    std::optional<std::filesystem::path> EscolhePasta(std::string_view) override { return {}; }

  private:
    std::string respostas_;
    std::size_t proxima_ = 0;
};

const char* NomeSituacao(SituacaoCarga situacao) {
    switch (situacao) {
        case SituacaoCarga::Carregado:
            return "Carregado";
        case SituacaoCarga::Inexistente:
            return "Inexistente";
        case SituacaoCarga::NaoAberto:
            return "NaoAberto";
    }
    return "?";
}

// One load: what it left behind, in the output format.
std::string Despeja(const std::filesystem::path& registros, const std::filesystem::path& pasta,
                    const std::string& respostas) {
    ListasReferencia listas;
    TabelaRegistros tabelaRegistros;
    TabelaErros erros;
    listas.ListaPaises.Define(LeLista(pasta / "ListaPaises.txt"));
    listas.ListaPRelacionados.Define(LeLista(pasta / "ListaPRelacionados.txt"));
    listas.ListaUf.Define(LeLista(pasta / "ListaUf.txt"));
    listas.ListaMarcas.Define(LeLista(pasta / "ListaMarcas.txt"));
    listas.ListaEspecies.Define(LeLista(pasta / "ListaEspecies.txt"));
    listas.ListaModelos.Define(LeLista(pasta / "ListaModelos.txt"));
    listas.ListaCalibres.Define(LeLista(pasta / "ListaCalibres.txt"));

    InteracaoRegistrada interacao(respostas);
    std::ostringstream saida;
    ResultadoCarga resultado;
    try {
        resultado = CarregarArquivo(registros, TamanhoDoArquivo(registros),
                                    {listas, tabelaRegistros, erros}, interacao);
    } catch (const Falha& falha) {
        saida << "falha " << Escapa(falha.Texto()) << '\n';
        return saida.str();
    }

    saida << "situacao " << NomeSituacao(resultado.situacao) << '\n';
    for (const std::string& evento : interacao.eventos)
        saida << evento << '\n';
    saida << "curtas";
    for (std::int64_t linha : resultado.linhasCurtas)
        saida << ' ' << linha;
    saida << '\n' << "interrompido " << (resultado.interrompido ? 1 : 0) << '\n';
    // Each record line with data its record does not hold: its number, and 24 for data after
    // the 24th field or 0 for data after a byte 0.
    saida << "dados_ignorados";
    for (const LinhaComDadosIgnorados& linha : resultado.linhasComDadosIgnorados) {
        saida << ' ' << linha.linha << ':'
              << (linha.onde == DadosIgnorados::DepoisDeByteZero ? 0 : 24);
    }
    saida << '\n';
    for (std::int64_t r = 1; r <= tabelaRegistros.QtdRegistros(); ++r) {
        saida << "registro";
        for (int c = 0; c < kColunasRegistro; ++c)
            saida << (c == 0 ? ' ' : '|') << Escapa(tabelaRegistros.Celula(c, r));
        saida << '\n';
    }
    for (std::int64_t l = 1; l <= erros.QtdErros(); ++l) {
        saida << "erro " << Escapa(erros.Celula(0, l)) << '|' << Escapa(erros.Celula(2, l)) << '|'
              << Escapa(erros.Celula(1, l)) << '\n';
    }
    saida << "QtdRegistros " << resultado.qtdRegistros << '\n'
          << "TotalErros " << erros.QtdErros() << '\n'
          << "NomeArquivoGerado " << Escapa(resultado.nomeArquivoGerado) << '\n'
          << "codificacao " << NomeCodificacao(resultado.codificacao) << ' '
          << resultado.caracteresSubstituidos << '\n';
    return saida.str();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // the output is bytes: no CR added before each LF
#endif
    try {
        if (argc == 3 && std::string_view(argv[1]) == "--lote") {
            // One job a line: record file, list folder and answers, separated by tabs. Each
            // job's output ends with a line "fim".
            std::ifstream lote(argv[2], std::ios::binary);
            if (!lote) throw std::runtime_error(std::string("cannot read ") + argv[2]);
            std::string linha;
            while (std::getline(lote, linha)) {
                const std::size_t tab1 = linha.find('\t');
                const std::size_t tab2 = linha.find('\t', tab1 + 1);
                if (tab1 == std::string::npos || tab2 == std::string::npos) {
                    throw std::runtime_error("bad job line: " + linha);
                }
                std::cout << Despeja(linha.substr(0, tab1), linha.substr(tab1 + 1, tab2 - tab1 - 1),
                                     linha.substr(tab2 + 1))
                          << "fim\n";
            }
            return 0;
        }
        if (argc < 3 || argc > 4) {
            std::cerr << "usage: despeja_carga <record file> <list folder> [answers]\n"
                         "       despeja_carga --lote <job file>\n";
            return 2;
        }
        std::cout << Despeja(argv[1], argv[2], argc == 4 ? argv[3] : "");
        return 0;
    } catch (const std::exception& erro) {
        std::cerr << erro.what() << '\n';
        return 2;
    }
}
