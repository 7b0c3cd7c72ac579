#include "validation/BuscaPaisRelacionado.h"

#include "app/Texto.h"

namespace quenvara {

void RelacoesPaises::Atualiza(const ListaTextos& lista) {
    if (lista_ == &lista && versao_ == lista.Versao()) return;
    oficiais_.clear();
    for (const std::string& linha : lista.Itens()) {
        const std::size_t separador = linha.find(kSeparadorRelacao);
        if (separador == std::string::npos) continue;  // relates nothing
        const std::string_view texto(linha);
        const std::string_view usado = Apara(texto.substr(0, separador));
        const std::string_view oficial = Apara(texto.substr(separador + kSeparadorRelacao.size()));
        oficiais_.insert_or_assign(std::string(usado), std::string(oficial));
    }
    lista_ = &lista;
    versao_ = lista.Versao();
}

const std::string* RelacoesPaises::Oficial(const ListaTextos& ListaPRelacionados,
                                           std::string_view usadoAparado) {
    Atualiza(ListaPRelacionados);
    const auto achado = oficiais_.find(usadoAparado);
    return achado == oficiais_.end() ? nullptr : &achado->second;
}

std::string_view BuscaPaisRelacionado(const ListasReferencia& listas, RelacoesPaises& relacoes,
                                      std::string_view nome) {
    const std::string_view aparado = Apara(nome);
    if (aparado.empty()) return {};
    // The relation map is asked first only because it is the cheaper test; the result is the
    // same as testing the official list first.
    const std::string* oficial = relacoes.Oficial(listas.ListaPRelacionados, aparado);
    if (oficial == nullptr) return {};
    if (listas.ListaPaises.Busca(aparado) >= 0) return {};  // official already
    return *oficial;
}

}  // namespace quenvara
