#pragma once
// The code tables of the databases as screens use them: the lists of states, municipalities,
// occupations and groups, the description of a code, the unification records a taxpayer takes
// part in. Every look-up binds its values; a database error comes back as the message.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

class TExercicio;

// A municipality found by state and name (MunicipioId 0: not found).
struct TRecPesquisaMunicipio
{
    int MunicipioId = 0;
    QString Codigo;
    QString Nome;
};

class TTabelasCodigo
{
public:
    // Every look-up reads the databases of the exercise `exercicio`.
    // Combo lists. States: every Sigla, in order. Occupation natures: "Codigo - Descricao" by
    // code. Municipalities of a state and taxpayer groups: the names in alphabetical order,
    // accents and letter case aside ("Águas de Lindóia" among the A's). An unknown state gives
    // no item.
    static Resultado<QStringList> CarregaUF(const TExercicio& exercicio);
    static Resultado<QStringList> CarregaNatOcupacao(const TExercicio& exercicio);
    static Resultado<QStringList> CarregaMunicipio(const TExercicio& exercicio,
                                                   const QString& sigla);
    static Resultado<QStringList> CarregaGrupo(const TExercicio& exercicio);

    // Description of the group of the registered taxpayer with that CPF (as stored); "" if none.
    static Resultado<QString> getDescricaoGrupoContribuinte(const TExercicio& exercicio,
                                                            const QString& cpf);

    // The municipality of the state whose name is exactly the given one (accents and case count).
    static Resultado<TRecPesquisaMunicipio>
    PesquisaMunicipio(const TExercicio& exercicio, const QString& sigla, const QString& nome);

    // Descriptions by code; "" when no row has it.
    static Resultado<QString> LerMunicipio(const TExercicio& exercicio, const QString& codigo);
    static Resultado<QString> LerNaturezaOcupacao(const TExercicio& exercicio,
                                                  const QString& codigo);
    // The first main occupation whose code ends with the given text ("10" may find "110").
    static Resultado<QString> LerOcupacaoPrincipal(const TExercicio& exercicio,
                                                   const QString& codigo);
    static Resultado<QString> LerDescricaoBem(const TExercicio& exercicio, const QString& codigo);
    static Resultado<QString> LerDescricaoBemRural(const TExercicio& exercicio,
                                                   const QString& codigo);

    // Asset types of the two-code layout. With a group: the type of that group and code; without
    // one: the type whose old single code (AnoAnt) is the code. The codes 80, 62, 96, 26, 53, 54
    // and 47 answer themselves when a row exists. Without a field name the description; with one,
    // that column ("CODIGO", "DESCRICAO", "AnoAnt", "CodigoGrp") of the row when its code and
    // group are the ones given, else "".
    static Resultado<QString> LerDescricaoBem22(const TExercicio& exercicio, const QString& codigo,
                                                const QString& grupo,
                                                const QString& campo = QString());

    // Unifications of the year (active ones have Unificada = 1): the type of the first active one
    // led by the CPF, or "0"; whether the CPF is the second taxpayer of an active one; whether a
    // dependant taken out under that CPF belongs to an active one; the unification of the first
    // dependant separation of the CPF, active or not, or 0.
    static Resultado<QString> SimulacaoContribuintePrincipal(const TExercicio& exercicio,
                                                             const QString& cpf);
    static Resultado<bool> UnificacaoContribuinteB(const TExercicio& exercicio,
                                                   const QString& cpf);
    static Resultado<bool> DependenteSeparado(const TExercicio& exercicio, const QString& cpf);
    static Resultado<int> getUnificacaoIdDepSeparado(const TExercicio& exercicio,
                                                     const QString& cpf);
};
