#pragma once
// The 2019 main window's registry refresh from the tax program's declaration indexes
// (aplicacao/Dados/idDeclaracoes.xml): the current year's index adds new taxpayers and renames
// those whose name changed; the previous year's only adds CPFs the registry lacks. A CPF is the
// digits of the element's `cpf` attribute; an element without digits is skipped.

#include <platform/Resultado.h>

#include <QString>

class TExercicio;

class TImportacaoIndices
{
public:
    // "Não foi gerada nenhuma declaração no sistema da Receita Federal. Verifique o arquivo de
    // LOG."
    static const QString MENSAGEM_FALHA;

    // One pass over an index file into the registry of the exercise; `anoAtual` chooses the
    // current year's rules and log texts. A failure (file, XML, database) ends the pass, is
    // logged with its step and gives the message above.
    static ResultadoSimples Importar(const TExercicio& exercicio, const QString& indice,
                                     bool anoAtual);

    // Both passes over the tax programs of the exercise and of the one before it, each when its
    // year's tax program is installed (the second runs also after a failed first); the messages
    // of the failed passes, and whether the current year's tax program was found.
    struct TResultado
    {
        bool IrpfInstalado = false;
        QStringList Falhas;
    };
    static TResultado AtualizarContribuintes(const TExercicio& exercicio);
};
