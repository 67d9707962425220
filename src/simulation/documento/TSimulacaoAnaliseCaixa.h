#pragma once
// One tax simulation of one taxpayer for the current exercise: a named what-if copy of the IRPF
// adjustment and the cash balance, seeded from the declaration or empty, recomputed under the
// complete or simplified model and stored as one XML document in the yearly database.

#include "TParametrosSimulacao.h"
#include "TResultadoSimulacao.h"

#include "../aporte/TSimulacaoAporte.h"
#include "../dependentes/TDependentes.h"
#include "../doacoes/TListaDoacao.h"
#include "../fontes/TListaFontesPagadoras.h"
#include "../imoveis/TListaBens.h"
#include "../imoveis/TListaImoveisSimulados.h"
#include "../pagamentos/TListaPagamentos.h"
#include "../secoes/TCalculoImposto.h"
#include "../secoes/TDeducoes.h"
#include "../secoes/TImpostosPagos.h"
#include "../secoes/TOutrasInformacoes.h"
#include "../secoes/TPagamentos.h"
#include "../secoes/TRendIsentos.h"
#include "../secoes/TRendTribExclusiva.h"
#include "../secoes/TRendTribExigSusp.h"
#include "../secoes/TRendTributavel.h"
#include "../secoes/TRendimentos.h"
#include "../secoes/TResAtivRural.h"
#include "../secoes/TResConjuge.h"
#include "../secoes/TVarPatrimonial.h"

#include <common/TTabelaIrpf.h>
#include <common/Valor.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <platform/Resultado.h>
#include <registry/TContribuinte.h>

#include <QByteArray>
#include <QString>

#include <memory>

class TDeclaracao;

namespace simulacao {

class TSimulacaoAnaliseCaixa
{
public:
    static inline const QString NAO_CADASTRADO =
        QStringLiteral("Contribuinte não cadastrado: a simulação não pode ser salva.");

    // A simulation in memory only: every section at zero, an empty declaration, the office
    // options all "N", the year the exercise given. Nothing is read.
    TSimulacaoAnaliseCaixa(const TExercicio& exercicio, const QString& cpf);
    ~TSimulacaoAnaliseCaixa();
    TSimulacaoAnaliseCaixa(const TSimulacaoAnaliseCaixa&) = delete;
    TSimulacaoAnaliseCaixa& operator=(const TSimulacaoAnaliseCaixa&) = delete;

    // A new simulation of the taxpayer: the declaration of the exercise and the registry record
    // read, a free file name, the sections seeded from the declaration (or cleared when
    // `inicializarZerada`) and computed. Nothing is stored.
    static Resultado<std::unique_ptr<TSimulacaoAnaliseCaixa>> Nova(const TExercicio& exercicio,
                                                                   const QString& cpf,
                                                                   const QString& descricao,
                                                                   bool inicializarZerada);
    // A stored simulation, as saved (nothing recomputed). A row that is missing or does not
    // read is not opened: "Não foi possível ler a simulação <arquivo>: <causa>".
    static Resultado<std::unique_ptr<TSimulacaoAnaliseCaixa>>
    Abrir(const TExercicio& exercicio, const QString& arquivo, const QString& cpf);
    // Deletes the stored rows of that file name in one transaction.
    static ResultadoSimples Excluir(const TExercicio& exercicio, const QString& arquivo);

    // "S" + CPF + the number after the taxpayer's highest row id (four digits up to 9999, all
    // digits from 10000 on) + ".xml", passing over names already stored.
    Resultado<QString> ProximoArquivo() const;
    // Inserts or updates the row of the file name in one transaction, stamping the generation
    // date and time. Refused, with nothing written, for a taxpayer not in the registry.
    ResultadoSimples Salvar();

    // The whole document (stamps the parameters).
    QString RetornarXml();
    // Reads a stored document into the sections; a text that does not parse changes nothing.
    ResultadoSimples LerXml(const QByteArray& utf8);

    // The manual-total flag of the simulation and of its nine cash blocks.
    void SetTotaisManuais(bool manual);

    // The IRPF rules of the simulation's base year (its exercise less one); refused when the
    // table has none for it.
    Resultado<TRegrasIrpf> RegrasIrpf() const;
    // Recomputes the whole simulation in place; without the rules of its base year nothing
    // changes and the message says why.
    ResultadoSimples Simular();
    ResultadoSimples Atualizar() { return Simular(); }
    // The annual calculation on the tax sections as they stand, with the rules of the
    // simulation's base year or with the rules given.
    ResultadoSimples CalcularImpostos();
    void CalcularImpostos(const TRegrasIrpf& regras);
    // Copies the declaration into the sections, or clears them when `vazio`.
    ResultadoSimples CarregarDadosDeclaracao(bool vazio);

    // The exercise the simulation belongs to.
    const TExercicio& Exercicio() const { return FExercicio; }
    TDeclaracao& Declaracao() { return *FDeclaracao; }
    const TDeclaracao& Declaracao() const { return *FDeclaracao; }
    // The registry id of the taxpayer ("" when not registered), as read on opening.
    const QString& IdContribuinte() const { return FIdContribuinte; }

    TParametrosSimulacao FParametrosSimulacao;
    TResultadoSimulacao FResultadoSimulacao;
    TRendTributavel FRendTributavel;
    TResAtivRural FResAtivRural;
    TRendIsentos FRendIsentos;
    TRendTribExclusiva FRendTributacaoExclusiva;
    TRendTribExigSusp FRendTribExigSusp;
    TResConjuge FResultadoConjuge;
    TListaPagamentos FListaPagamentos;
    TDependentes FListaDependentes;
    TListaBens FListaBens;
    TListaImoveisSimulados FListaImoveisSimulados;
    TListaFontesPagadoras FListaFontesPagadoras;
    TSimulacaoAporte FSimulacaoAporte;
    TConsolidadoDependentes FConsolidadoDependentes;
    Valor FReembolsosMedicos;
    TVarPatrimonial FVarPatrimonial;
    TImpostosPagos FImpostosPagos;
    TPagamentos FPagamentos;
    Valor FDoacoesPartidos;
    Valor FPerdasCapital;
    Valor FOutrosValores;
    Valor FOutrosValoresPrejAtivRural;
    Valor FOutrosValoresTotal;
    Valor FGanhoCapital;
    TRendimentos FRendimentos;
    TDeducoes FDeducoes;
    TCalculoImposto FCalculoImposto;
    TOutrasInformacoes FOutrasInformacoes;
    // The office's cash-analysis options ("S"/"N").
    TParametrosCaixa FParametrosCaixa;
    TContribuinte FContribuinte;
    Valor FSaldoCaixa;
    Valor FMediaSaldoCaixa;
    bool FTotalManual = false;
    QString FSaldoNegativo = QStringLiteral("N");
    TListaDoacao FListaDoacao;

    // Eleven digits: the only CPF that makes a path or a query.
    static bool CpfValido(const QString& cpf);

private:
    // Reads the office options, the declaration of the exercise and the registry record.
    ResultadoSimples Preparar();
    ResultadoSimples Ler();
    ResultadoSimples LeDadosAnaliseAnterior(const QString& ano);
    void LerParametrosAnosAnterior(const QString& ano);

    TExercicio FExercicio;
    std::unique_ptr<TDeclaracao> FDeclaracao;
    QString FIdContribuinte;
};

}   // namespace simulacao
