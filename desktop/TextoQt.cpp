/*
 * Converts text by way of UTF-8, between cp1252 bytes and QString, and paths by way of the
 * platform's own string type.
 */
#include "desktop/TextoQt.h"

#include <QList>

#include "base/Texto.h"

namespace quenvara {

QString QDeCp(std::string_view texto) {
    const std::string utf8 = Cp1252ParaUtf8(texto);
    // The length is passed along, so a zero byte inside the text does not cut it short.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString QDeCpComQuebras(std::string_view texto) {
    QString resultado = QDeCp(texto);
    // The pairs go first: replacing the lone '\r' before them would turn "a\r\nb" into two line
    // breaks instead of one.
    resultado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    resultado.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return resultado;
}

std::string CpDeQ(const QString& texto) {
    const QByteArray utf8 = texto.toUtf8();
    return Utf8ParaCp1252(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::optional<CaractereForaDoCp1252> PrimeiroForaDoCp1252(const QString& texto) {
    int posicao = 0;
    // Walks whole code points, so a character that QString holds as a surrogate pair counts once:
    // in "a😀" the second one is reported at 2.
    for (const char32_t ponto : texto.toUcs4()) {
        ++posicao;
        if (detalhe::ByteCp1252(ponto) < 0) return CaractereForaDoCp1252{ponto, posicao};
    }
    return std::nullopt;
}

std::filesystem::path CaminhoDeQ(const QString& texto) {
#ifdef _WIN32
    // Qt's dialogs write "/"; the path keeps Windows' own "\", as every place that shows it
    // (the "Abrir" page, messages, reports) writes it to the user.
    std::filesystem::path caminho(texto.toStdWString());
    caminho.make_preferred();
    return caminho;
#else
    return std::filesystem::path(texto.toStdString());
#endif
}

QString QDeCaminho(const std::filesystem::path& caminho) {
#ifdef _WIN32
    return QString::fromStdWString(caminho.wstring());
#else
    return QString::fromStdString(caminho.string());
#endif
}

}  // namespace quenvara
