// A file watched for changes that other programs make on disk: written in place, or replaced by
// a new file renamed over it (as spreadsheets and editors save), removed or put back. Many
// writes in a row are one change, told once they settle.
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace quenvara {

class VigiaArquivo : public QObject {
    Q_OBJECT

  public:
    // How long the file must stay as it is after a change before the change is told.
    static constexpr int kEsperaMs = 500;

    explicit VigiaArquivo(QObject* pai = nullptr);

    // Watches the file of that name from now on (and no other); an empty name stops watching.
    void Acompanha(const QString& arquivo);
    const QString& Arquivo() const { return arquivo_; }

  signals:
    // The file changed and then stayed as it is for kEsperaMs.
    void Alterado();

  private:
    // What the folder tells of the file: another file of the folder changing is no change.
    struct Estado {
        bool existe = false;
        qint64 tamanho = 0;
        QDateTime modificado;
        QDateTime criado;
        bool operator==(const Estado& outro) const = default;
    };
    static Estado EstadoDe(const QString& arquivo);

    void ArquivoMudou();
    void PastaMudou();
    // A change: the watch follows the file now under the name, and the wait starts again.
    void Mudou();

    QFileSystemWatcher vigia_;
    QTimer espera_;
    QString arquivo_;
    QString pasta_;
    Estado estado_;
};

}  // namespace quenvara
