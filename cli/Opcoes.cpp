#include "cli/Opcoes.h"

#include <algorithm>
#include <cstdio>

namespace quenvara::cli {

std::optional<std::string> Opcoes::Valor(std::string_view opcao) const {
    const auto achado = valores.find(opcao);
    if (achado == valores.end()) return std::nullopt;
    return achado->second;
}

namespace {

LeituraOpcoes ErroDeUso(const std::string& problema, const FormaComando& forma) {
    std::fprintf(stderr, "%s\n\n", problema.c_str());
    EscreveAjuda(stderr, forma.ajuda);
    return {std::nullopt, kSaidaFalha};
}

bool Contem(const std::vector<std::string_view>& nomes, std::string_view nome) {
    return std::find(nomes.begin(), nomes.end(), nome) != nomes.end();
}

}  // namespace

void EscreveAjuda(std::FILE* saida, std::string_view ajuda) {
    std::fwrite(ajuda.data(), 1, ajuda.size(), saida);
}

LeituraOpcoes LeOpcoes(const Argumentos& argumentos, const FormaComando& forma) {
    Opcoes opcoes;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& argumento = argumentos[i];
        if (argumento == "--help" || argumento == "-h") {
            EscreveAjuda(stdout, forma.ajuda);
            return {std::nullopt, kSaidaSemErros};
        }
        if (Contem(forma.opcoesComValor, argumento)) {
            if (i + 1 >= argumentos.size()) {
                return ErroDeUso("Falta o valor da opção " + argumento + ".", forma);
            }
            opcoes.valores[argumento] = argumentos[++i];
        } else if (Contem(forma.marcadores, argumento)) {
            opcoes.marcadores.insert(argumento);
        } else if (argumento.size() > 1 && argumento.rfind("--", 0) == 0) {
            return ErroDeUso("Opção desconhecida: " + argumento, forma);
        } else {
            opcoes.posicionais.push_back(argumento);
        }
    }
    if (opcoes.posicionais.size() != forma.posicionais) {
        return ErroDeUso(opcoes.posicionais.size() < forma.posicionais ? "Faltam argumentos."
                                                                       : "Argumentos demais.",
                         forma);
    }
    return {std::move(opcoes), kSaidaSemErros};
}

}  // namespace quenvara::cli
