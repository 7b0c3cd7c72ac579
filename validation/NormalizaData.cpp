#include "validation/NormalizaData.h"

#include "validation/EhNumero.h"

namespace quenvara {

namespace {

bool EhDigito(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool DataJaNormalizada(std::string_view texto) {
    if (texto.size() != 10 || texto[2] != '/' || texto[5] != '/') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!EhDigito(texto[i])) return false;
    }
    return true;
}

std::string NormalizaData(std::string_view texto) {
    if (DataJaNormalizada(texto)) return std::string(texto);  // the common case, quickly
    const std::size_t barra1 = texto.find('/');
    if (barra1 == std::string_view::npos) return std::string(texto);
    const std::string_view resto = texto.substr(barra1 + 1);
    const std::size_t barra2 = resto.find('/');
    if (barra2 == std::string_view::npos) return std::string(texto);

    const std::string_view dia = texto.substr(0, barra1);
    const std::string_view mes = resto.substr(0, barra2);
    const std::string_view ano = resto.substr(barra2 + 1);  // may hold further "/"

    // The date is put together as it goes; each part is then tested as it stands in it.
    std::string data;
    data.reserve(texto.size() + 4);
    if (dia.size() == 1) data.push_back('0');
    data.append(dia);
    const std::size_t fimDia = data.size();
    data.push_back('/');
    if (mes.size() == 1) data.push_back('0');
    data.append(mes);
    const std::size_t fimMes = data.size();
    data.push_back('/');
    if (ano.size() == 2) {
        if (!EhNumero(ano)) return std::string(texto);
        // Two-character numbers other than two digits (" 5", "-5", "$F") never make a number
        // once the century is in front, so their value does not matter: the text comes back
        // unchanged below.
        const int valor =
            EhDigito(ano[0]) && EhDigito(ano[1]) ? (ano[0] - '0') * 10 + (ano[1] - '0') : 0;
        // 00 to 68 are this century, 69 to 99 the last (the POSIX rule for %y).
        data.append(valor <= 68 ? "20" : "19");
    }
    data.append(ano);

    const std::string_view partes(data);
    if (!EhNumero(partes.substr(0, fimDia)) ||
        !EhNumero(partes.substr(fimDia + 1, fimMes - fimDia - 1)) ||
        !EhNumero(partes.substr(fimMes + 1))) {
        return std::string(texto);
    }
    return data;
}

}  // namespace quenvara
