// The edge between the core's cp1252 text and Qt's QString, and between file paths and QString.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quenvara {

// cp1252 bytes as a QString, every character kept.
QString QDeCp(std::string_view texto);

// cp1252 bytes as a QString for a message or a hint: a carriage return (alone or followed by a
// line feed) starts a new line.
QString QDeCpComQuebras(std::string_view texto);

// A QString back into cp1252 bytes (characters the code page lacks become '?').
std::string CpDeQ(const QString& texto);

// The first character of `texto` that cp1252 lacks (what CpDeQ would turn into '?'): its code
// point and its place among the text's characters, from 1; nothing when cp1252 has them all.
struct CaractereForaDoCp1252 {
    char32_t ponto = 0;
    int posicao = 0;
};
std::optional<CaractereForaDoCp1252> PrimeiroForaDoCp1252(const QString& texto);

// File paths as the file dialogs give them (on Windows, with its own "\" separators), and back.
std::filesystem::path CaminhoDeQ(const QString& texto);
QString QDeCaminho(const std::filesystem::path& caminho);

}  // namespace quenvara
