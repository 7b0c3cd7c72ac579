#include "base/LinhasIgnoradas.h"

#include "base/Texto.h"

namespace quenvara {

std::string TextoLinhasIgnoradas(std::span<const std::int64_t> linhas) {
    std::string texto;
    if (linhas.empty()) return texto;
    texto += "Linhas ignoradas: ";
    const std::size_t citadas = linhas.size() < kLinhasCitadas ? linhas.size() : kLinhasCitadas;
    for (std::size_t i = 0; i < citadas; ++i) {
        if (i > 0) texto += ", ";
        texto += std::to_string(linhas[i]);
    }
    if (citadas < linhas.size()) texto += " e mais " + std::to_string(linhas.size() - citadas);
    texto += " - esses registros não estarão no arquivo de importação."_cp;
    return texto;
}

std::string TextoLeituraInterrompida(std::int64_t linha) {
    std::string texto;
    texto += "A leitura foi interrompida na linha ";
    texto += std::to_string(linha);
    texto += ": as linhas seguintes não foram lidas e não estarão no arquivo de importação."_cp;
    return texto;
}

std::string AvisoLinhasIgnoradas(const LinhasIgnoradas& linhas) {
    std::string texto = TextoLinhasIgnoradas(linhas.ignoradas);
    if (linhas.interrupcao > 0) {
        if (!texto.empty()) texto += '\r';
        texto += TextoLeituraInterrompida(linhas.interrupcao);
    }
    return texto;
}

std::string TextoLinhaIgnorada(std::int64_t linha) {
    std::string texto;
    texto += "A linha ";
    texto += std::to_string(linha);
    texto +=
        " do arquivo não tem os 24 campos e foi ignorada: essa venda não estará no arquivo "
        "de importação."_cp;
    return texto;
}

}  // namespace quenvara
