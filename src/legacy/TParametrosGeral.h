#pragma once
// The 2019 program's general parameter file, Dados/Geral.xml of the year's data folder: the
// main window's own settings (root attributes) and the office, preparation and cash-analysis
// sections, created with their defaults when missing and rewritten in place (whatever else the
// file holds stays as it is).

#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <platform/Resultado.h>

#include <QString>

class TParametrosGeral
{
public:
    // The namespace of the root element in the files this program writes.
    static const char* const NAMESPACE;

    // The exercise's file: Dados/Geral.xml of its data folder, where the office's logo pictures
    // are.
    explicit TParametrosGeral(const TExercicio& exercicio);
    // The exercise's Geral.xml.
    static QString ArquivoDoExercicio(const TExercicio& exercicio);

    // Reads the file, creating it first when missing. Fails with "Não foi possível ler os dados
    // gerais." (a file whose root has no child element among others) or with the creation's
    // message.
    ResultadoSimples LerArquivo();
    ResultadoSimples Atualizar() { return LerArquivo(); }
    // Writes the root settings and the three sections into the existing file, atomically; a
    // section the file lacks stays missing. Fails with "Não foi possível gravar os dados
    // gerais.", the old file untouched.
    ResultadoSimples Salvar();
    // Creates the file with the default values, replacing any file there. Fails with "Não foi
    // possível criar o arquivo XML devido ao erro: " followed by the cause.
    ResultadoSimples CriarArquivo();

    // Takes the three sections from the database's parameters (what the shared screens edit).
    void DefinirSecoes(const TParametros& parametros);

    const QString& Arquivo() const { return FArquivo; }

    // Root settings.
    int FOrdemDeclaracao = 1;
    QString FTema, FTransferenciaExecutada, FAssistiuVideo, FPainelCompromisso, FMenuReduzido,
        FLarguraPainelEsquerdo, FVersaoProduto, FGerouRG;
    int FAutoUpdate = 0;
    // The sections, in the holders of the database's parameters (FEscritorio, FPreparacao,
    // FParametrosCaixa); its other fields are not used.
    TParametros FSecoes;

private:
    QString FArquivo;
    QString FPastaDados;
};

// The folder the office set by hand for its declaration files ("CaminhoDeclaracoesXML" of the
// office section of the exercise's Dados/Geral.xml, read afresh); empty when unset or
// unreadable.
QString PathConfiguradoManualmente(const TExercicio& exercicio);
