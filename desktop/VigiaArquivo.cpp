#include "desktop/VigiaArquivo.h"

#include <QFileInfo>

namespace quenvara {

VigiaArquivo::VigiaArquivo(QObject* pai) : QObject(pai) {
    espera_.setSingleShot(true);
    connect(&espera_, &QTimer::timeout, this, &VigiaArquivo::EncerraEspera);
    connect(&vigia_, &QFileSystemWatcher::fileChanged, this, &VigiaArquivo::ArquivoMudou);
    connect(&vigia_, &QFileSystemWatcher::directoryChanged, this, &VigiaArquivo::PastaMudou);
}

void VigiaArquivo::Acompanha(const QString& arquivo) {
    espera_.stop();
    esperando_ = false;
    if (!vigia_.files().isEmpty()) vigia_.removePaths(vigia_.files());
    if (!vigia_.directories().isEmpty()) vigia_.removePaths(vigia_.directories());
    arquivo_ = arquivo.isEmpty() ? QString() : QFileInfo(arquivo).absoluteFilePath();
    pasta_ = arquivo_.isEmpty() ? QString() : QFileInfo(arquivo_).absolutePath();
    if (arquivo_.isEmpty()) return;
    estado_ = EstadoDe(arquivo_);
    // The folder tells of a file renamed over this one, and of this one coming back.
    vigia_.addPath(pasta_);
    if (estado_.existe) vigia_.addPath(arquivo_);
}

VigiaArquivo::Estado VigiaArquivo::EstadoDe(const QString& arquivo) {
    const QFileInfo info(arquivo);
    Estado estado;
    estado.existe = info.exists();
    if (estado.existe) {
        estado.tamanho = info.size();
        estado.modificado = info.lastModified();
        estado.criado = info.birthTime();
    }
    return estado;
}

void VigiaArquivo::DefineEspera(int ms) {
    esperaMs_ = ms;
    if (esperando_) {
        espera_.stop();
        if (esperaMs_ >= 0) espera_.start(esperaMs_);
    }
}

void VigiaArquivo::EncerraEspera() {
    espera_.stop();
    if (!esperando_) return;
    esperando_ = false;
    emit Alterado();
}

void VigiaArquivo::ArquivoMudou() {
    ++avisos_;
    estado_ = EstadoDe(arquivo_);
    Mudou();
}

void VigiaArquivo::PastaMudou() {
    ++avisos_;
    const Estado estado = EstadoDe(arquivo_);
    if (estado == estado_) return;
    estado_ = estado;
    Mudou();
}

void VigiaArquivo::Mudou() {
    // A file renamed over the old one is another file under the same name: the watch is put on
    // whatever file the name now leads to.
    if (vigia_.files().contains(arquivo_)) vigia_.removePath(arquivo_);
    if (estado_.existe) vigia_.addPath(arquivo_);
    if (!vigia_.directories().contains(pasta_)) vigia_.addPath(pasta_);
    esperando_ = true;
    espera_.stop();
    if (esperaMs_ >= 0) espera_.start(esperaMs_);
}

}  // namespace quenvara
