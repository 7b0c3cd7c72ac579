// The details window's actions: adding the shown brand, kind, model or calibre to its list, and
// relating the shown country name to an official one. Each ends in RefazValidacao.
#include <QDialog>

#include "app/Campos.h"
#include "app/desktop/CaixaMensagem.h"
#include "app/desktop/GuardaErros.h"
#include "review/RefazValidacao.h"
#include "review/Unit2.h"
#include "review/Unit3.h"

namespace quenvara {

struct TForm2::Inclusao {
    int linha;  // the row whose value is added
    ListaTextos ListasReferencia::*lista;
    std::string_view pergunta;  // the question, before the value
    std::string_view legenda;   // the question's caption
    std::string_view sucesso;   // the message once the list is saved
};

namespace {

constexpr std::string_view kFimPergunta = "'?";

}  // namespace

void TForm2::IncluiNaLista(const Inclusao& inclusao) {
    ProtegeErros(this, [&] {
        const std::string valor = valores_[static_cast<std::size_t>(inclusao.linha)];
        std::string pergunta(inclusao.pergunta);
        pergunta += valor;
        pergunta += kFimPergunta;
        if (!CaixaMensagem::Pergunta(this, inclusao.legenda, pergunta)) return;
        (dados_.Listas.*inclusao.lista).Adiciona(valor);
        if (principal_) RefazValidacao(*principal_, *this, inclusao.sucesso);
    });
}

void TForm2::BT_Adiciona_MarcaClick() {
    IncluiNaLista({kColunaMarca, &ListasReferencia::ListaMarcas,
                   "Apenas inclua uma Marca após \rter certeza que ela realmente é nova.\r\r"
                   "Tem certeza que deseja incluir a Marca '"_cp,
                   "Inclusão de Marca"_cp,
                   "Marca inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp});
}

void TForm2::BT_Adiciona_EspecieClick() {
    IncluiNaLista({kColunaEspecie, &ListasReferencia::ListaEspecies,
                   "Apenas inclua uma Espécie após \rter certeza que ela realmente é nova.\r\r"
                   "Tem certeza que deseja incluir a Espécie '"_cp,
                   "Inclusão de Espécie"_cp,
                   "Espécie inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp});
}

void TForm2::BT_Adiciona_ModeloClick() {
    IncluiNaLista({kColunaModelo, &ListasReferencia::ListaModelos,
                   "Apenas inclua um Modelo após \rter certeza que ele realmente é novo.\r\r"
                   "Tem certeza que deseja incluir o Modelo '"_cp,
                   "Inclusão de Modelo"_cp,
                   "Modelo incluso com sucesso!\r\rA validação do arquivo será refeita."_cp});
}

void TForm2::BT_Adiciona_CalibreClick() {
    IncluiNaLista({kColunaCalibre, &ListasReferencia::ListaCalibres,
                   "Apenas inclua um Calibre após \rter certeza que ele realmente é novo.\r\r"
                   "Tem certeza que deseja incluir o Calibre '"_cp,
                   "Inclusão de Calibre"_cp,
                   "Calibre incluso com sucesso!\r\rA validação do arquivo será refeita."_cp});
}

void TForm2::BT_Rel_PaisClick() {
    ProtegeErros(this, [&] {
        if (!relacao_) return;
        relacao_->Prepara(valores_[kColunaPais]);
        if (relacao_->exec() != QDialog::Accepted || relacao_->Relacionamento.empty()) return;
        dados_.Listas.ListaPRelacionados.Adiciona(relacao_->Relacionamento);
        if (principal_) {
            RefazValidacao(
                *principal_, *this,
                "Relacionamento incluso com sucesso!\r\rA validação do arquivo será refeita."_cp);
        }
    });
}

}  // namespace quenvara
