#include "base/LinhasIgnoradas.h"

#include <vector>

#include "base/Texto.h"

namespace quenvara {

namespace {

// The first kLinhasCitadas numbers of `quantos`, ", " between them, then " e mais N".
template <typename Numero>
void AcrescentaNumeros(std::string& texto, std::size_t quantos, Numero numero) {
    const std::size_t citados = quantos < kLinhasCitadas ? quantos : kLinhasCitadas;
    for (std::size_t i = 0; i < citados; ++i) {
        if (i > 0) texto += ", ";
        texto += std::to_string(numero(i));
    }
    if (citados < quantos) texto += " e mais " + std::to_string(quantos - citados);
}

}  // namespace

std::string TextoLinhasIgnoradas(std::span<const std::int64_t> linhas) {
    std::string texto;
    if (linhas.empty()) return texto;
    texto += "Linhas ignoradas: ";
    AcrescentaNumeros(texto, linhas.size(), [&](std::size_t i) { return linhas[i]; });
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

std::string TextoLinhasComDadosIgnorados(std::span<const LinhaComDadosIgnorados> linhas) {
    std::string texto;
    if (linhas.empty()) return texto;
    texto += "Linhas com dados ignorados: ";
    AcrescentaNumeros(texto, linhas.size(), [&](std::size_t i) { return linhas[i].linha; });
    texto +=
        " - o que vinha depois do 24º campo ou de um byte 0 não estará no arquivo de "
        "importação."_cp;
    return texto;
}

std::string TextoCaracteresSubstituidos(std::int64_t substituidos,
                                        std::span<const CampoSubstituido> campos) {
    std::string texto;
    if (substituidos <= 0) return texto;
    // The records, each once (the fields of one record stand together).
    std::vector<std::int64_t> registros;
    for (const CampoSubstituido& campo : campos) {
        if (registros.empty() || registros.back() != campo.registro) {
            registros.push_back(campo.registro);
        }
    }
    if (registros.empty()) {
        if (substituidos == 1) {
            texto += "1 caractere que o Windows-1252 não tem foi trocado"_cp;
        } else {
            texto += std::to_string(substituidos);
            texto += " caracteres que o Windows-1252 não tem foram trocados"_cp;
        }
        texto += " por \"?\" fora dos registros."_cp;
        return texto;
    }
    texto += registros.size() == 1 ? "Caracteres trocados por \"?\" no registro "
                                   : "Caracteres trocados por \"?\" nos registros ";
    AcrescentaNumeros(texto, registros.size(), [&](std::size_t i) { return registros[i]; });
    texto += " - assim estarão no arquivo de importação."_cp;
    return texto;
}

std::string AvisoLinhasIgnoradas(const LinhasIgnoradas& linhas) {
    std::string texto = TextoLinhasIgnoradas(linhas.ignoradas);
    const auto acrescenta = [&texto](const std::string& frase) {
        if (frase.empty()) return;
        if (!texto.empty()) texto += '\r';
        texto += frase;
    };
    acrescenta(TextoLinhasComDadosIgnorados(linhas.comDadosIgnorados));
    acrescenta(TextoCaracteresSubstituidos(linhas.substituidos, linhas.camposSubstituidos));
    if (linhas.interrupcao > 0) acrescenta(TextoLeituraInterrompida(linhas.interrupcao));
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

std::string TextoDadosIgnorados(const LinhaComDadosIgnorados& linha) {
    std::string texto("Linha ");
    texto += std::to_string(linha.linha);
    texto += linha.onde == DadosIgnorados::DepoisDeByteZero
                 ? ": dados depois de um byte 0 foram ignorados."_cp
                 : ": dados depois do 24º campo foram ignorados."_cp;
    return texto;
}

}  // namespace quenvara
