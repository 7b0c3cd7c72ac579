/*
 * Prepares the stage for tests that run the whole program. SetUp writes the small lists into the
 * private folder and then builds the windows, which load from that path, so the archive has to
 * exist first. Tests make record files with LinhaCsv and ArquivoCsv and open them through Abre.
 */
#include "apoio/Programa.h"

#include "base/Texto.h"
#include "desktop/TextoQt.h"
#include "lists/ArquivoListas.h"

namespace quenvara::teste {

ListasReferencia ListasTeste() {
    ListasReferencia listas;
    listas.ListaPaises.Define({"BRASIL", "ALEMANHA", "ARGENTINA", "PERU"});
    listas.ListaPRelacionados.Define({"Brasilien <--> BRASIL"});
    listas.ListaUf.Define({"SP", "RJ", "MG", "PR"});
    listas.ListaMarcas.Define({"TAURUS", "GLOCK", "CBC"});
    listas.ListaEspecies.Define({"PISTOLA", std::string("REVÓLVER"_cp), "CARABINA"});
    listas.ListaModelos.Define({"PT 92", "G19", "7022"});
    listas.ListaCalibres.Define({"9MM", ".38 SPL", ".22 LR"});
    return listas;
}

void CriaArquivoListas(const std::filesystem::path& arquivo, const ListasReferencia& listas) {
    SalvaLista(listas, arquivo);
}

std::string LinhaCsv(const std::map<int, std::string>& trocas) {
    std::vector<std::string> campos = {
        "01",       "1",      "TAURUS",      "PISTOLA", "PT 92",      "9MM",
        "SN1",      "01",     "39053344705", "NF1",     "15/03/2024", "LOJA DE ARMAS",
        "RUA A, 1", "CENTRO", "LONDRINA",    "PR",      "86010200",   "4333219087",
        "BRASIL",   "200011", "20/03/2024",  "3000",    "SSP",        "JOSE"};
    // Columns count from 1: {{3, "X"}} replaces "TAURUS" at index 2. A column outside 1 to 24
    // throws from at().
    for (const auto& [coluna, valor] : trocas)
        campos.at(static_cast<std::size_t>(coluna - 1)) = valor;
    std::string linha;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) linha += ';';
        linha += campos[i];
    }
    return linha;
}

// Members are built in the order Janelas declares them, so the interaction and the session exist
// before the windows that refer to them, and outlive them.
Janelas::Janelas(const std::filesystem::path& caminhoListas)
    : sessao(interacao, caminhoListas),
      principal(sessao, interacao),
      detalhes(sessao),
      relacao(sessao) {
    principal.DefineJanelas(nullptr, &detalhes, &relacao);
    detalhes.DefineJanelas(&principal, &relacao);
}

void ProgramaTeste::SetUp() {
    std::filesystem::create_directory(PastaPrograma());
    CriaArquivoListas(CaminhoListas(), ListasTeste());
    Reinicia();
}

void ProgramaTeste::Reinicia() {
    // Destroys the old windows and session before new ones are created over the same archive.
    janelas.reset();
    janelas = std::make_unique<Janelas>(CaminhoListas());
}

std::filesystem::path ProgramaTeste::ArquivoCsv(std::string_view nome,
                                                const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& linha : linhas)
        texto += linha + "\r\n";
    const std::filesystem::path arquivo = pasta / nome;
    EscreveArquivo(arquivo, texto);
    return arquivo;
}

void ProgramaTeste::Abre(const std::filesystem::path& arquivo) {
    // Queued before the click, because the dialog asks for its answer while the click is being
    // handled.
    dialogos.respostas.push_back(QDeCaminho(arquivo));
    janelas->principal.BT_AbrirClick();
}

}  // namespace quenvara::teste
