#include "cli/Comandos.h"

namespace quenvara::cli {

const char* const kAjudaGeral =
    "quenvara-cli: confere arquivos de vendas e gera o arquivo de importação sem abrir janelas.\n"
    "\n"
    "Uso:\n"
    "  quenvara-cli verificar <arquivo.csv> [--listas <Listas.lst>] [--json] [--parar]\n"
    "  quenvara-cli gerar <arquivo.csv> <pasta> [--listas <Listas.lst>]\n"
    "  quenvara-cli extrair <arquivo.vld> <pasta>\n"
    "  quenvara-cli listas mostrar [--listas <Listas.lst>] [--json]\n"
    "  quenvara-cli listas empacotar <pasta> <Listas.lst>\n"
    "\n"
    "Use \"quenvara-cli <comando> --help\" para os detalhes de cada comando.\n"
    "Código de saída: 0 sem erros, 1 com erros nos registros, 2 quando não foi possível "
    "executar.\n";

const char* const kAjudaVerificar =
    "Uso: quenvara-cli verificar <arquivo.csv> [--listas <Listas.lst>] [--json] [--parar]\n"
    "\n"
    "Carrega e confere o arquivo como o botão \"Abrir\" do programa.\n"
    "  --listas <arquivo>  listas de referência a usar (padrão: Listas.lst na pasta do programa)\n"
    "  --json              imprime registros e erros em um documento JSON (UTF-8)\n"
    "  --parar             interrompe a leitura na primeira linha com menos de 24 campos\n"
    "                      (sem esta opção, a linha é ignorada e a leitura continua)\n"
    "\n"
    "Código de saída: 0 sem erros, 1 com erros, 2 quando não foi possível conferir.\n";

const char* const kAjudaGerar =
    "Uso: quenvara-cli gerar <arquivo.csv> <pasta> [--listas <Listas.lst>]\n"
    "\n"
    "Confere o arquivo como \"verificar\" e, se não houver erros, grava o arquivo de\n"
    "importação na pasta indicada, como o botão \"Salvar\" do programa, e imprime seu caminho.\n"
    "\n"
    "Código de saída: 0 arquivo gerado, 1 há erros nos registros, 2 não foi possível gerar.\n";

const char* const kAjudaExtrair =
    "Uso: quenvara-cli extrair <arquivo.vld> <pasta>\n"
    "\n"
    "Desembaralha um arquivo de importação e extrai na pasta cada arquivo que ele contém:\n"
    "o que o sistema de registro externo recebe.\n";

const char* const kAjudaListas =
    "Uso: quenvara-cli listas mostrar [--listas <Listas.lst>] [--json]\n"
    "     quenvara-cli listas empacotar <pasta> <Listas.lst>\n"
    "\n"
    "mostrar    imprime as sete listas como o programa as carrega ao iniciar\n"
    "empacotar  cria um Listas.lst com os sete arquivos de lista de uma pasta (Paises.TXT,\n"
    "           PRelacionados.txt, UF.txt, Marcas.txt, Especies.txt, Modelos.txt, Calibres.txt)\n";

}  // namespace quenvara::cli
