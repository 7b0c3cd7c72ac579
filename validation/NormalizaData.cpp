#include "validation/NormalizaData.h"

#include "validation/EhNumero.h"

namespace quenvara {

namespace {

bool EhDigito(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string NormalizaData(std::string_view texto) {
    const std::size_t barra1 = texto.find('/');
    if (barra1 == std::string_view::npos) return std::string(texto);
    const std::string_view resto = texto.substr(barra1 + 1);
    const std::size_t barra2 = resto.find('/');
    if (barra2 == std::string_view::npos) return std::string(texto);

    std::string dia(texto.substr(0, barra1));
    std::string mes(resto.substr(0, barra2));
    std::string ano(resto.substr(barra2 + 1));  // may hold further "/"

    if (ano.size() == 2) {
        if (!EhNumero(ano)) return std::string(texto);
        // Two-character numbers other than two digits (" 5", "-5", "$F") never make a number
        // once the century is in front, so their value does not matter: the text comes back
        // unchanged below.
        const int valor =
            EhDigito(ano[0]) && EhDigito(ano[1]) ? (ano[0] - '0') * 10 + (ano[1] - '0') : 0;
        ano.insert(0, valor <= 15 ? "20" : "19");
    }
    if (dia.size() == 1) dia.insert(0, "0");
    if (mes.size() == 1) mes.insert(0, "0");

    if (!EhNumero(dia) || !EhNumero(mes) || !EhNumero(ano)) return std::string(texto);
    std::string data;
    data.reserve(dia.size() + mes.size() + ano.size() + 2);
    data.append(dia).append(1, '/').append(mes).append(1, '/').append(ano);
    return data;
}

}  // namespace quenvara
