#pragma once
// One income-tax declaration in memory: the tax program's declaration file read into its section
// tree and written back so that the tax program opens it again.

#include "TMOBase.h"

#include <common/TTabelaIrpf.h>
#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class TAlimentandos;
class TAtividadeRural;
class TBens;
class TComparativo;
class TDadosConjuge;
class TDadosContribuinte;
class TDependentes;
class TDividas;
class TDoacoes;
class TDoacoesECA;
class TDoacoesEleitorais;
class TEspolio;
class TFundoInvestimento;
class TFundoInvestimentoDependente;
class TGanhoCapital;
class TIdentificador;
class TImpostoPago;
class TMoedaEstrangeira;
class TPagamentos;
class TRendAcm;
class TRendIsentos;
class TRendPF;
class TRendPFDependentes;
class TRendPJ;
class TRendPJES;
class TRendTribExclusiva;
class TRendaVariavel;
class TRendaVariavelDependentes;
class TResumo;
class TSaida;

// The sections, in the order in which they are created and cleared.
enum class ESecao : int
{
    DadosContribuinte,
    Resumo,
    DadosConjuge,
    Dependentes,
    Alimentandos,
    RendimentosPJ,
    RendimentosPJES,
    RendimentosPF,
    RendPFDep,
    RendAcm,
    RendIsentos,
    RendTribExclusiva,
    ImpostoPago,
    Pagamentos,
    Doacoes,
    Bens,
    Dividas,
    Espolio,
    DoacoesECA,
    Comparativo,
    DoacoesEleitorais,
    Saida,
    RendaVariavel,
    RendaVariavelDependentes,
    FundoInvestimento,
    FundoInvestimentoDependente,
    AtividadeRural,
    GanhoCapital,
    MoedaEstrangeira,
    Identificador,
    Quantidade
};

// How the last load ended: a document that is not Novo or Completo refuses to be saved.
enum class EEstadoCarga
{
    Novo,       // created or cleared, or loaded from a blank path
    Completo,   // full load that succeeded
    Parcial,    // partial load: only identification, dependants and summary
    Falhou      // the last load returned 10
};

using TFabricaSecao = std::unique_ptr<TMOBase> (*)();

class TDeclaracao final : public TMOBase
{
public:
    TDeclaracao();
    // sConjuge: the mark of a spouse's declaration ("S"); blank gives "N".
    explicit TDeclaracao(const QString& sConjuge);
    ~TDeclaracao() override;
    TDeclaracao(const TDeclaracao&) = delete;
    TDeclaracao& operator=(const TDeclaracao&) = delete;

    // Empties the root attributes, every section and whatever the last load kept unread; Cpf,
    // CpfSemPontuacao, Arquivo and EhConjuge stay.
    void LimparDados() override;
    // Copies everything of another declaration into this one (sections copied in place).
    void Assign(const TDeclaracao& origem);
    void AssignBase(const TMOBase& origem) override;
    const TDescricaoElemento& Descricao() const override;

    // Loads the file: 0 when it loaded (or the path is blank: the declaration stays empty),
    // 10 when the file is missing, unreadable, not XML or its root lacks one of "xmlns",
    // "classeJava" and "dataHoraSalvamento". Parcial reads only the identification copy, the
    // dependants and the summary. Loading another file than Arquivo forgets the CPF first.
    int CarregarXml(const QString& arquivo, bool parcial = false);
    // Clears and loads Arquivo again.
    int Atualizar();
    // Lets go of the parsed file and its text once the load is over: what the model does not
    // know and keeps as read (elements of sections not modelled, unknown root children and
    // attributes) is copied into a small document of its own. Nothing read or written changes.
    // Sections keep their unknown content as bytes of their own from the load on, so once
    // released nothing of the parsed file or its text survives (see ArquivoLidoVivo).
    void LiberarArquivoLido();
    // True while the parsed file of the last load (its tree and text) is still held, by this
    // declaration, a copy of it, or anything that kept part of it.
    bool ArquivoLidoVivo() const { return !FArquivoLido.expired(); }
    // Why the last load returned 10, with the byte offset for malformed XML ("" after a 0).
    const QString& ErroCarga() const { return FErroCarga; }
    EEstadoCarga EstadoCarga() const { return FEstado; }
    // What the last load skipped or read only in part while it went on (also in the log).
    const QStringList& AvisosCarga() const { return FAvisosCarga; }

    // The canonical text of the file; refused, as SalvarXML refuses, after a failed or partial
    // load ("Não foi possível gerar o arquivo devido ao erro " and the cause), since the text
    // would lack what was not read.
    Resultado<QByteArray> GerarXml() const;
    // Writes the declaration to the path through a temporary file that is checked and then put
    // in place; on failure the old file is untouched and the message is
    // "Não foi possível gerar o arquivo devido ao erro " followed by the cause.
    ResultadoSimples SalvarXML(const QString& arquivo) const;

    const QString& Cpf() const { return FCPF; }
    const QString& CpfSemPontuacao() const { return FCpfSemPontuacao; }
    const QString& Arquivo() const { return FArquivo; }
    const QString& DataHoraSalvamento() const { return FDataHoraSalvamento; }
    void DefinirDataHoraSalvamento(const QString& v) { FDataHoraSalvamento = v; }
    const QString& ClasseJava() const { return FClasseJava; }
    void DefinirClasseJava(const QString& v) { FClasseJava = v; }
    const QString& XmlNs() const { return FXmlNs; }
    void DefinirXmlNs(const QString& v) { FXmlNs = v; }
    const QString& EhConjuge() const { return FEhConjuge; }
    void DefinirEhConjuge(const QString& v) { FEhConjuge = v; }

    // The last loss to compensate in variable income that this declaration's load read, and
    // whether it read one.
    Valor ValorNegRendaVariavel() const { return FValorNegRendaVariavel; }
    bool TemValorNegRendaVariavel() const { return FTemValorNegRendaVariavel; }

    // Tax computation (TDeclaracaoCalculo.cpp). The base year whose rules compute this
    // declaration: the exercise of its identification copy less one, else the base year a
    // separation gave it; 0 when it has neither.
    int AnoBaseCalculo() const;
    // The IRPF rules of that base year, refused when the declaration gives no year or the table
    // has none for it.
    Resultado<TRegrasIrpf> RegrasIrpf() const;
    // The tax of the year's annual table on the base, to the cent as the tax program computes
    // it: the product truncated, less the bracket's deduction (a base below the first taxed
    // bracket, a negative one included, gives 0).
    static Valor getCalculaImpostoDevido(const Valor& base, const TRegrasIrpf& regras);
    // Rebuilds the summary from the sections under the model with legal deductions, with the
    // rules of the declaration's base year; without them nothing changes and the message says
    // why.
    ResultadoSimples AtualizarResumo();
    void AtualizarResumo(const TRegrasIrpf& regras);
    // The balance under the simplified model from the summary as it stands, always positive:
    // whether it is to pay or to refund the caller tells from the complete model's balance. The
    // discount and the tax are truncated to the cent, as the tax program computes them.
    Resultado<Valor> CalculaIRSimplificado() const;
    Valor CalculaIRSimplificado(const TRegrasIrpf& regras) const;
    // Totals of the legal-entity and then of the individual income sections.
    void Calcular();
    // Withheld and self-assessed tax of the tax-paid section from the income sections.
    void AtualizarImpostoPagoSeparacao();

    // Unification (TDeclaracaoUnificacao.cpp): the other declaration's holder becomes a
    // dependant of this one with the code given, and everything of the other is added here as
    // copies of this declaration's own; the other is only read. Returns the sections that the
    // other holds data in and that are not merged (variable income, funds, rural activity,
    // capital gains, foreign currency, children's-fund donations), for the caller to warn.
    // Refused, with nothing changed, without the rules of this declaration's base year.
    Resultado<std::vector<ESecao>> UnificarDeclaracao(const TDeclaracao& Declaracao,
                                                      const QString& CodigoDependente);
    // Separation (TDeclaracaoSeparacao.cpp). Fills this new, empty declaration with the items
    // that the holder's declaration tags with the dependant's CPF, as its holder's items; the
    // summary is worked out with the rules of the holder's base year.
    // The new declaration takes the base year `AAnoBase` (that of the exercise worked on).
    ResultadoSimples SeparacaoDeclaracaoNovaDependente(const TDeclaracao& ADecOrig,
                                                       const QString& ACpfDep,
                                                       const QString& AAnoBase);
    // Takes the dependants (CPF "0" with a name: the dependant of that name) and every item
    // tagged with their CPFs out of this declaration; ANomes runs parallel to ACpfs. Both are
    // refused, with nothing changed, without the rules of the base year.
    ResultadoSimples SeparacaoDeclaracaoTitularRetiraDependente(const QStringList& ACpfs,
                                                                const QStringList& ANomes);
    // Base year set by the separation of a dependant (not part of the file).
    const QString& AnoBase() const { return FAnoBase; }

    // Sections (each defined with its section class).
    TDadosContribuinte& DadosContribuinte();
    const TDadosContribuinte& DadosContribuinte() const;
    TResumo& Resumo();
    const TResumo& Resumo() const;
    TDadosConjuge& DadosConjuge();
    const TDadosConjuge& DadosConjuge() const;
    TDependentes& Dependentes();
    const TDependentes& Dependentes() const;
    TAlimentandos& Alimentandos();
    const TAlimentandos& Alimentandos() const;
    TRendPJ& RendimentosPJ();
    const TRendPJ& RendimentosPJ() const;
    TRendPJES& RendimentosPJES();
    const TRendPJES& RendimentosPJES() const;
    TRendPF& RendimentosPF();
    const TRendPF& RendimentosPF() const;
    TRendPFDependentes& RendPFDep();
    const TRendPFDependentes& RendPFDep() const;
    TRendAcm& RendAcm();
    const TRendAcm& RendAcm() const;
    TRendIsentos& RendIsentos();
    const TRendIsentos& RendIsentos() const;
    TRendTribExclusiva& RendTribExclusiva();
    const TRendTribExclusiva& RendTribExclusiva() const;
    TImpostoPago& ImpostoPago();
    const TImpostoPago& ImpostoPago() const;
    TPagamentos& Pagamentos();
    const TPagamentos& Pagamentos() const;
    TDoacoes& Doacoes();
    const TDoacoes& Doacoes() const;
    TBens& Bens();
    const TBens& Bens() const;
    TDividas& Dividas();
    const TDividas& Dividas() const;
    TEspolio& Espolio();
    const TEspolio& Espolio() const;
    TDoacoesECA& DoacoesECA();
    const TDoacoesECA& DoacoesECA() const;
    TComparativo& Comparativo();
    const TComparativo& Comparativo() const;
    TDoacoesEleitorais& DoacoesEleitorais();
    const TDoacoesEleitorais& DoacoesEleitorais() const;
    TSaida& Saida();
    const TSaida& Saida() const;
    TRendaVariavel& RendaVariavel();
    const TRendaVariavel& RendaVariavel() const;
    TRendaVariavelDependentes& RendaVariavelDependentes();
    const TRendaVariavelDependentes& RendaVariavelDependentes() const;
    TFundoInvestimento& FundoInvestimento();
    const TFundoInvestimento& FundoInvestimento() const;
    TFundoInvestimentoDependente& FundoInvestimentoDependente();
    const TFundoInvestimentoDependente& FundoInvestimentoDependente() const;
    TAtividadeRural& AtividadeRural();
    const TAtividadeRural& AtividadeRural() const;
    TGanhoCapital& GanhoCapital();
    const TGanhoCapital& GanhoCapital() const;
    TMoedaEstrangeira& MoedaEstrangeira();
    const TMoedaEstrangeira& MoedaEstrangeira() const;
    TIdentificador& Identificador();
    const TIdentificador& Identificador() const;

    // The section object, for the accessors above; T must be the section's class.
    template <class T>
    T& Secao(ESecao s)
    {
        return static_cast<T&>(*FSecoes[static_cast<std::size_t>(s)]);
    }
    template <class T>
    const T& Secao(ESecao s) const
    {
        return static_cast<const T&>(*FSecoes[static_cast<std::size_t>(s)]);
    }
    // True when the section is modelled (otherwise its element is carried through as read).
    bool SecaoModelada(ESecao s) const { return FSecoes[static_cast<std::size_t>(s)] != nullptr; }
    // A new, cleared object of the section (null when the section is not modelled).
    static std::unique_ptr<TMOBase> CriarSecao(ESecao s);

    // How the tax program's files are parsed: CDATA kept, entities and character references
    // decoded, line ends normalised, and literal white space in attribute values read as blanks
    // (the XML rule the tax program follows); comments and processing instructions are not data.
    static constexpr unsigned OPCOES_XML =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute;

private:
    struct TNoGuardado
    {
        int Depois;   // row of the root table after which it stood; -1 before all
        pugi::xml_node No;
    };

    void Escrever(TEscritorXml& saida) const;
    // Why this declaration's text must not replace its file (a failed or partial load); empty
    // when it may.
    QString CausaSemTexto() const;

    std::array<std::unique_ptr<TMOBase>, static_cast<std::size_t>(ESecao::Quantidade)> FSecoes;
    // Elements of sections not modelled yet, per row of the root table, as read.
    std::vector<std::vector<pugi::xml_node>> FNaoModelados;
    // Root children and root attributes that the table does not know, as read.
    std::vector<TNoGuardado> FRaizExtras;
    std::vector<pugi::xml_attribute> FRaizAtributosExtras;
    std::shared_ptr<const pugi::xml_document> FXml;
    std::weak_ptr<const pugi::xml_document> FArquivoLido;   // the last load's, while it lives

    QString FCPF;
    QString FCpfSemPontuacao;
    QString FDataHoraSalvamento;
    QString FClasseJava;
    QString FXmlNs;
    QString FArquivo;
    QString FEhConjuge = QStringLiteral("N");
    QString FErroCarga;
    QStringList FAvisosCarga;
    EEstadoCarga FEstado = EEstadoCarga::Novo;
    Valor FValorNegRendaVariavel;
    bool FTemValorNegRendaVariavel = false;
    QString FAnoBase;
};
