// The legacy taxpayer store: every operation loads the file, works, saves when it changed
// something and keeps nothing loaded between calls.

#include "TContribuinteXML.h"

#include "ServicosIrpfLegado.h"
#include "TDocumentoXmlLegado.h"
#include "TGrupoXML.h"
#include "TPendenciaXML.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <platform/CaminhoArquivo.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFileInfo>

namespace {

// Keeps the taxpayers of one exercise in an XML file and draws from it searches, screen lists,
// printed listings and an import. Work on one entry by id goes through the base class; the rest
// walks the entries with ParaCadaEntrada. The current fields are shared state: LerContribuinte and
// PesquisarCpf replace them, AdicionarContribuinte and AlterarContribuinte save them, so changes
// to an existing entry are set between the reading and the saving. Group names come from a second
// store, FGrupo, and declaration data from the functions of ServicosIrpfLegado, which may be
// empty.
constexpr const char* LISTA = "Contribuintes";

// Shown as the group of an entry that has no group id, or whose id the group store does not find.
const QString SEM_GRUPO = QStringLiteral("Sem grupo definido");

// Every child element of Contribuintes is an entry, whatever its name.
template <typename F>
void ParaCadaEntrada(const pugi::xml_node& lista, F&& f)
{
    // The callback returns true to go on and false to stop. The next sibling is taken after the
    // callback has run, so a callback must not remove the entry it was given.
    for (pugi::xml_node e = lista.first_child(); e; e = e.next_sibling()) {
        if (e.type() == pugi::node_element) {
            if (!f(e))
                return;
        }
    }
}

QString EmBranco(const QString& texto)
{
    return texto.trimmed();
}

const QString ORIGEM = QStringLiteral("TContribuinteXML");

// The CPF of an entry as the tax program names its folders: 11 digits with valid check
// digits once the punctuation is dropped; empty for anything else, which then makes no path.
QString CpfParaCaminho(const QString& cpf)
{
    // A punctuated CPF of 14 characters loses two dots and a hyphen, which leaves the 11 digits
    // tested below.
    QString digitos = cpf.trimmed();
    digitos.remove(QLatin1Char('.'));
    digitos.remove(QLatin1Char('-'));
    if (digitos.size() != 11)
        return {};
    for (const QChar c : std::as_const(digitos)) {
        // The plain range is stricter than QChar::isDigit, which also accepts the digits of other
        // scripts.
        if (c < u'0' || c > u'9')
            return {};
    }
    return ValidaDocumento(digitos, TipoDocumento::Cpf) ? digitos : QString();
}

}   // namespace

// The table is a static of the function, so it lives until the program ends, as the base class
// needs for the reference it keeps. The order of the rows is the order of the field indexes: a row
// moved or inserted shifts the index of those after it. The closing `true` sets QualquerElemento,
// so an entry counts whatever its element name.
const TDescricaoArmazem& TContribuinteXML::Forma()
{
    // The eighteen attributes of an entry: the seven first are required, the others read as
    // their default when absent; the last column is a cleared taxpayer's value.
    static const TDescricaoArmazem forma{
        {"Relacao", "Contribuintes", "TotalContribuintes", "Contribuinte", "id"},
        {{"id", nullptr, ""},
         {"cpf", nullptr, ""},
         {"nome", nullptr, ""},
         {"email", nullptr, ""},
         {"telefone", nullptr, ""},
         {"grupoid", nullptr, ""},
         {"observacao", nullptr, ""},
         {"saldoNegativo", "N", "N"},
         {"fechado", "S", "S"},
         {"perdasCapital", "0,00", "0,00"},
         {"outros", "0,00", "0,00"},
         {"travado", "N", "N"},
         {"fatorSVM", "0", "0,00"},
         {"valorFixo", "0,00", "0,00"},
         {"descontoPorcentagem", "0", "0"},
         {"descontoValor", "0,00", "0,00"},
         {"gerouEP", "N", "N"},
         {"consideraConjuge", "S", "S"}},
        "TContribuinteXML",
        "contribuintes",
        true};
    return forma;
}

// An exercise given only as text is taken as one outside preparation mode.
TContribuinteXML::TContribuinteXML(const QString& v_sArquivo, const QString& exercicio)
    : TContribuinteXML(v_sArquivo, TAnoTrabalho{exercicio, false})
{}

TContribuinteXML::TContribuinteXML(const QString& v_sArquivo, const TAnoTrabalho& trabalho)
    : TArmazemXmlLegado(v_sArquivo, Forma()), FExercicio(trabalho.Exercicio.trimmed()),
      FPreparacao(trabalho.Preparacao)
{
    // A constructor has no result to give. A failed creation is already logged, and each later
    // operation that goes through Abrir tries again.
    GarantirArquivo();
    // The groups come from the Dados folder of the exercise, even when v_sArquivo lies in another
    // folder.
    FGrupo = std::make_unique<TGrupoXML>(JuntarCaminho(
        {DIR_Exercicio(FExercicio), QStringLiteral("Dados"), QStringLiteral("Grupo.xml")}));
}

// Exercise "2024" gives "2023". A text that is not a number counts as 0 and gives "-1".
QString TContribuinteXML::AnoAnterior() const
{
    return QString::number(FExercicio.toInt() - 1);
}

// Defined here because deleting the TGrupoXML held by the smart pointer needs its full type, which
// this file includes.
TContribuinteXML::~TContribuinteXML() = default;

// The id given to the new entry is not handed on, and ID() keeps the value it had before the call.
ResultadoSimples TContribuinteXML::AdicionarContribuinte()
{
    const Resultado<QString> novo = IncluirItem(QStringLiteral("AdicionarContribuinte"));
    if (!novo)
        return ResultadoSimples::Falha(novo.Erro());
    return ResultadoSimples();
}

bool TContribuinteXML::LerContribuinte(int pID)
{
    const Resultado<bool> lido = LerItem(QString::number(pID), QStringLiteral("LerContribuinte"));
    // An entry with that id must be found without error. A false answer does not tell a failure
    // from an absent entry; only the failure leaves a log line.
    return lido && lido.Valor() && !ID().isEmpty();
}

// The current fields are cleared as well, so nothing of an entry read before remains after the
// call.
ResultadoSimples TContribuinteXML::DeletarContribuinte(int pID)
{
    return ExcluirItem(QString::number(pID), QStringLiteral("DeletarContribuinte"));
}

// The current fields replace the whole entry except its id, so a caller that changes one field
// reads the entry first, as Importar does.
ResultadoSimples TContribuinteXML::AlterarContribuinte(int pID)
{
    return AlterarItem(QString::number(pID), QStringLiteral("AlterarContribuinte"));
}

// The elements are counted one by one, because the list's counter serves to number new entries and
// is not lowered by ExcluirItem: after three inclusions and one deletion the answer is 2. A store
// that cannot be opened counts as 0.
int TContribuinteXML::TotalContribuintes()
{
    TDocumentoXmlLegado doc;
    if (!Abrir(doc, QStringLiteral("TotalContribuintes"), false))
        return 0;
    int total = 0;
    ParaCadaEntrada(doc.Lista(LISTA), [&](const pugi::xml_node&) {
        ++total;
        return true;
    });
    return total;
}

// The CPF is compared as exact text, so punctuation has to agree with the store. The first match
// wins, unlike LerItem, where the last does. The entry found stays in the current fields, and
// Listar and Importar rely on that. An empty answer means not found, an unreadable store or a
// damaged entry.
QString TContribuinteXML::PesquisarCpf(const QString& pCPF)
{
    const QString passo = QStringLiteral("PesquisarCpf");
    LimparCampos();
    TDocumentoXmlLegado doc;
    if (!Abrir(doc, passo, false))
        return {};
    QString id;
    try {
        ParaCadaEntrada(doc.Lista(LISTA), [&](const pugi::xml_node& e) {
            if (AtributoXml(e, "cpf") != pCPF)
                return true;
            LerCampos(e);
            id = ID();
            // Returning false ends the walk, so a later entry with the same CPF cannot replace the
            // fields.
            return false;
        });
    } catch (const TDocumentoXmlLegado::TErro& e) {
        // The exception may have come from the middle of LerCampos, with part of the entry already
        // in the fields.
        LimparCampos();
        Falha(passo, e.FMensagem);
        return {};
    }
    return id;
}

// Only the cpf and email attributes are read, so a matching entry that lacks another required
// field still answers. The current fields are cleared on the way and stay cleared.
QString TContribuinteXML::RetornarEmail(const QString& pCPF)
{
    const QString passo = QStringLiteral("RetornarEmail");
    LimparCampos();
    TDocumentoXmlLegado doc;
    if (!Abrir(doc, passo, false))
        return {};
    QString email;
    try {
        ParaCadaEntrada(doc.Lista(LISTA), [&](const pugi::xml_node& e) {
            if (AtributoXml(e, "cpf") != pCPF)
                return true;
            email = AtributoXml(e, "email");
            return false;
        });
    } catch (const TDocumentoXmlLegado::TErro& e) {
        Falha(passo, e.FMensagem);
        return {};
    }
    return email;
}

ResultadoSimples TContribuinteXML::RetirarIntegrantesGrupo(const QString& v_sGrupo)
{
    const QString passo = QStringLiteral("RetirarIntegrantesGrupo");
    // Group "0" means no group, as in CarregarLinhas, so there is nobody to take out.
    if (v_sGrupo == u"0")
        return ResultadoSimples();
    TDocumentoXmlLegado doc;
    // Loaded directly and not through Abrir: an absent store is an error here and is not created.
    if (!doc.Carregar(FArquivo))
        return Falha(passo, QStringLiteral("Não foi possível ler o arquivo de contribuintes "
                                           "\"%1\".")
                                .arg(QDir::toNativeSeparators(FArquivo)));
    try {
        ParaCadaEntrada(doc.Lista(LISTA), [&](pugi::xml_node e) {
            // The entry itself stays; only its group id becomes empty, and CarregarLista then
            // shows it under SEM_GRUPO.
            if (AtributoXml(e, "grupoid") == v_sGrupo)
                DefinirAtributoXml(e, "grupoid", QString());
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro& e) {
        // Nothing has been saved yet, so the entries already changed in memory are dropped and the
        // file keeps its groups.
        return Falha(passo, e.FMensagem);
    }
    return Gravar(doc, passo);
}

bool TContribuinteXML::ExisteDeclaracao(const QString& cpfDoArquivo, bool anoAtual)
{
    // The CPF comes from the store file: only a CPF makes a path, so a text such as "../x"
    // never probes outside the tax program's folder.
    const QString cpf = CpfParaCaminho(cpfDoArquivo);
    if (cpf.isEmpty())
        return false;
    const TServicosIrpfLegado servicos = ServicosIrpfLegado();
    if (anoAtual) {
        // Calling an empty std::function throws, so each service is tested before use; without it
        // the folder is empty and the answer is no.
        const QString pasta =
            servicos.DiretorioIrpf ? servicos.DiretorioIrpf({FExercicio, FPreparacao}) : QString();
        if (pasta.isEmpty())
            return false;
        return CaminhoExiste(
            JuntarCaminho({pasta, QStringLiteral("aplicacao"), QStringLiteral("Dados"), cpf,
                           cpf + QStringLiteral("-0000000000.xml")}));
    }
    if (!servicos.BuscaDiretorioXML)
        return false;
    // The closing `false` asks for the file and not its folder. The path is tested again below,
    // since a path that is given need not exist, and isFile also refuses a folder.
    const QString arquivo =
        servicos.BuscaDiretorioXML({FExercicio, FPreparacao}, AnoAnterior(), cpf, false);
    return !arquivo.isEmpty() && QFileInfo(ResolverCaminho(arquivo)).isFile();
}

QString TContribuinteXML::LerTipoDeclaracao(const QString& v_sCPF)
{
    // The index is the declaration area's to read; the wiring hands its answer down.
    const TServicosIrpfLegado servicos = ServicosIrpfLegado();
    return servicos.ModeloDeclaracao ? servicos.ModeloDeclaracao({FExercicio, FPreparacao}, v_sCPF)
                                     : QString();
}

QString TContribuinteXML::RetornaTelefoneDeclaracao(const QString& ano, const QString& cpf)
{
    const TServicosIrpfLegado servicos = ServicosIrpfLegado();
    // Both services are needed: one finds the declaration file, the other reads it.
    if (!servicos.BuscaDiretorioXML || !servicos.TelefoneDeclaracao)
        return {};
    const QString arquivo = servicos.BuscaDiretorioXML({FExercicio, FPreparacao}, ano, cpf, false);
    if (arquivo.isEmpty() || !QFileInfo(ResolverCaminho(arquivo)).isFile())
        return {};
    const auto [ddd, telefone] = servicos.TelefoneDeclaracao(ResolverCaminho(arquivo));
    // The space is joined in even when both parts are empty, which gives " ". Importar therefore
    // tests the result with EmBranco and not with isEmpty alone.
    return ddd + u' ' + telefone;
}

// Works in two stages: first the entries of the other file are merged into this store by CPF, then
// blank telephones of the whole store are completed. When v_sCaminho does not exist the first
// stage is skipped without an error. Each entry is saved on its own, so a stop half-way keeps the
// entries before it.
ResultadoSimples TContribuinteXML::Importar(const QString& v_sCaminho)
{
    if (CaminhoExiste(v_sCaminho)) {
        TDocumentoXmlLegado outro;
        if (!outro.Carregar(v_sCaminho))
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível ler o arquivo de contribuintes %1.")
                    .arg(v_sCaminho));
        // Raised before any test on the entry, so it starts at 1 and, after an early stop, names
        // the entry where the walk ended.
        int posicao = 0;
        bool semCpf = false;
        ResultadoSimples gravado;
        ParaCadaEntrada(outro.Lista(LISTA), [&](const pugi::xml_node& e) {
            ++posicao;
            // An entry without the attribute stops the whole import, while one that lacks another
            // required field is only skipped by the catch below.
            if (!e.attribute("cpf")) {
                semCpf = true;
                return false;
            }
            const QString cpf = Extrai(AtributoXml(e, "cpf"));
            try {
                // The search has to come before the setters. For a known CPF it loads the stored
                // entry, so fields the import does not set, such as "fechado" or "outros", keep
                // their values. For a CPF not in the store it leaves the cleared values, which
                // become those of the new entry.
                const QString id = PesquisarCpf(cpf);
                DefinirCpf(cpf);
                DefinirNome(AtributoXml(e, "nome"));
                DefinirEmail(AtributoXml(e, "email"));
                DefinirObservacao(AtributoXml(e, "observacao"));
                DefinirTelefone(AtributoXml(e, "telefone"));
                DefinirGrupoId(AtributoXml(e, "grupoid"));
                DefinirConsideraConjuge(AtributoXmlOu(e, "consideraConjuge", QStringLiteral("S")));
                // A telephone in the other file has priority; the previous exercise's declaration
                // is consulted only when that one is blank.
                if (EmBranco(Telefone()).isEmpty())
                    DefinirTelefone(RetornaTelefoneDeclaracao(AnoAnterior(), cpf));
                // An empty id means the CPF was not found, so the entry is added; otherwise the
                // stored one is changed.
                gravado =
                    id.isEmpty() ? AdicionarContribuinte() : AlterarContribuinte(NumeroXml(id));
                if (!gravado)
                    return false;
            } catch (const TDocumentoXmlLegado::TErro& x) {
                // An entry of the other file that lacks a field is skipped, and logged.
                RegistrarLog(ORIGEM,
                             QStringLiteral("Importar: contribuinte %1 do arquivo %2 não "
                                            "importado")
                                 .arg(posicao)
                                 .arg(v_sCaminho),
                             x.FMensagem);
            }
            return true;
        });
        // Starts as a success, so it is false here only after a failed save, and the message can
        // then name the entry by its position.
        if (!gravado)
            return ResultadoSimples::Falha(
                QStringLiteral("O contribuinte %1 do arquivo %2 não foi gravado; a importação "
                               "parou nele. %3")
                    .arg(posicao)
                    .arg(v_sCaminho, gravado.Erro()));
        if (semCpf)
            return ResultadoSimples::Falha(
                QStringLiteral("O contribuinte %1 do arquivo %2 não tem CPF; a importação parou "
                               "nele.")
                    .arg(posicao)
                    .arg(v_sCaminho));
    }

    // Blank telephones of this store, from the previous exercise's declaration or the current.
    QList<int> ids;
    // Loaded after the merge, so the entries just imported are completed too.
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return {};
    // This document serves only to collect the ids. LerContribuinte and AlterarContribuinte load
    // and save the file themselves, so changing entries during this walk would leave it on an
    // outdated tree.
    ParaCadaEntrada(doc.Lista(LISTA), [&](const pugi::xml_node& e) {
        bool ok = false;
        // An id that is absent or not a whole number is left out, since LerContribuinte can only
        // look for a number.
        const int id = AtributoXmlOu(e, "id", QString()).toInt(&ok);
        if (ok)
            ids.append(id);
        return true;
    });
    for (const int id : ids) {
        if (!LerContribuinte(id) || !EmBranco(Telefone()).isEmpty())
            continue;
        QString telefone = RetornaTelefoneDeclaracao(AnoAnterior(), Cpf());
        // For exercise "2024" the declaration of "2023" is asked first and that of "2024" only
        // when the first gave no telephone.
        if (EmBranco(telefone).isEmpty())
            telefone = RetornaTelefoneDeclaracao(FExercicio, Cpf());
        if (EmBranco(telefone).isEmpty())
            continue;   // nothing to complete: the entry stays as it is
        DefinirTelefone(telefone);
        // The fields are those LerContribuinte has just loaded, so only the telephone changes. The
        // first failed save ends the work; the telephones saved before it remain.
        const ResultadoSimples alterado = AlterarContribuinte(id);
        if (!alterado)
            return alterado;
    }
    return {};
}

// The common path of the three screen lists: `tipo` chooses the columns, and only InicioFiltro
// looks at `filtro`. An entry passes the declaration test first, then the filter, and becomes a
// row last. The file is loaded without being created, so an absent store gives an empty list.
QList<TLinhaListView> TContribuinteXML::CarregarLista(TLista tipo, const QString& filtro,
                                                      bool comDeclaracao, bool anoAtual)
{
    QList<TLinhaListView> linhas;
    std::unique_ptr<TPendenciaXML> pendencias;
    if (tipo == TLista::InicioFiltro) {
        pendencias = std::make_unique<TPendenciaXML>(
            JuntarCaminho({DIR_Exercicio(FExercicio), QStringLiteral("Dados"),
                           QStringLiteral("Pendencia.xml")}));
        static const QStringList tipos{QStringLiteral("SaldoNegativo"), QStringLiteral("EmAberto"),
                                       QStringLiteral("Fechado"), QStringLiteral("ComPendencias")};
        // A filter name outside these four gives an empty list before the taxpayer file is even
        // loaded.
        if (!tipos.contains(filtro))
            return linhas;
    }
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return linhas;
    try {
        ParaCadaEntrada(doc.Lista(LISTA), [&](const pugi::xml_node& e) {
            const QString cpf = AtributoXml(e, "cpf");
            if (comDeclaracao && !ExisteDeclaracao(cpf, anoAtual))
                return true;
            const QString saldo = AtributoXmlOu(e, "saldoNegativo", QStringLiteral("N"));
            const QString fechado = AtributoXmlOu(e, "fechado", QStringLiteral("S"));
            if (tipo == TLista::InicioFiltro) {
                // The pending items are counted only under the "ComPendencias" filter, because the
                // && stops at the name test; the other filters never query that store.
                const bool entra = (filtro == u"SaldoNegativo" && saldo == u"S")
                                   || (filtro == u"EmAberto" && fechado == u"N")
                                   || (filtro == u"Fechado" && fechado == u"S")
                                   || (filtro == u"ComPendencias"
                                       && pendencias->TotalPendenciasAbertas(cpf) >= 1);
                if (!entra)
                    return true;
            }
            TLinhaListView linha;
            linha.Caption = cpf;
            const QString id = AtributoXml(e, "id");
            const QString grupoid = AtributoXml(e, "grupoid");
            QString grupo = SEM_GRUPO;
            // Ler makes the group found the current one of FGrupo, and the two lines below read
            // from it. When it is not found the row keeps SEM_GRUPO and the default GrupoId.
            if (!grupoid.isEmpty() && FGrupo->Ler(NumeroXml(grupoid))) {
                grupo = FGrupo->Descricao();
                linha.GrupoId = NumeroXml(FGrupo->Codigo());
            }
            linha.SubItens = {AtributoXml(e, "nome"), AtributoXml(e, "email"), grupo};
            linha.ImagensSubItens = {-1, -1, -1};
            // The id does not have the same place in each kind of list. Here it follows three
            // filled and five empty sub-items, at index 8 of 9; in the other kinds it comes right
            // after the group, at index 3 of 10. Code that reads the id from a row depends on
            // this.
            if (tipo == TLista::Simples) {
                linha.SubItens << QString() << QString() << QString() << QString() << QString()
                               << id;
                linha.ImagensSubItens << -1 << -1 << -1 << -1 << -1 << -1;
            } else {
                // Any other answer, the empty one of an absent service included, is shown as
                // "Simplificada".
                const bool completa = LerTipoDeclaracao(cpf) == u"Completa";
                const bool negativo = saldo == u"S";
                const bool fechada = fechado == u"S";
                // The filtered list has the same columns as the start list but leaves these three
                // texts empty, so there only the images tell the state.
                const bool textos = tipo == TLista::Inicio;
                linha.SubItens << id
                               << (textos ? (completa ? QStringLiteral("Completa")
                                                      : QStringLiteral("Simplificada"))
                                          : QString())
                               << (textos ? (negativo ? QStringLiteral("Negativo")
                                                      : QStringLiteral("Positivo"))
                                          : QString())
                               << (textos ? (fechada ? QStringLiteral("Fechada")
                                                     : QStringLiteral("Aberta"))
                                          : QString())
                               << QString() << QString() << QString();
                // One number per sub-item, in the same order, so both lists must grow together. A
                // complete, negative and closed entry gives 0, 5 and 3 at indexes 4 to 6.
                linha.ImagensSubItens << -1 << (completa ? 0 : 1) << (negativo ? 5 : 6)
                                      << (fechada ? 3 : 2) << -1 << -1 << -1;
            }
            linhas.append(linha);
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro& e) {
        // A damaged entry ends the walk, but the rows built before it are still returned.
        Falha(QStringLiteral("CarregarListView"), e.FMensagem);
    }
    return linhas;
}

QList<TLinhaListView> TContribuinteXML::CarregarListView(bool v_bComDeclaracao, bool v_bAnoAtual)
{
    return CarregarLista(TLista::Simples, QString(), v_bComDeclaracao, v_bAnoAtual);
}

QList<TLinhaListView> TContribuinteXML::CarregarListViewInicio(bool v_bComDeclaracao,
                                                               bool v_bAnoAtual)
{
    return CarregarLista(TLista::Inicio, QString(), v_bComDeclaracao, v_bAnoAtual);
}

QList<TLinhaListView> TContribuinteXML::CarregarListViewInicioFiltro(const QString& v_sTipo,
                                                                     bool v_bComDeclaracao,
                                                                     bool v_bAnoAtual)
{
    return CarregarLista(TLista::InicioFiltro, v_sTipo, v_bComDeclaracao, v_bAnoAtual);
}

// Builds the "cpf - nome" lines for the combo and list boxes; `tipo` says which entries enter, and
// `grupo` counts only for TLinhas::Grupo. A store that cannot be loaded gives no lines and is not
// created.
QStringList TContribuinteXML::CarregarLinhas(TLinhas tipo, const QString& grupo)
{
    QStringList linhas;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return linhas;
    // Asking for group "0" lists the entries whose group id is empty, the state
    // RetirarIntegrantesGrupo leaves them in.
    const QString procurado = grupo == u"0" ? QString() : grupo;
    try {
        ParaCadaEntrada(doc.Lista(LISTA), [&](const pugi::xml_node& e) {
            const QString cpf = AtributoXml(e, "cpf");
            // Only this kind looks for the declaration file of each entry on disk.
            if (tipo == TLinhas::AnoAtual && !ExisteDeclaracao(cpf, true))
                return true;
            if (tipo == TLinhas::Grupo && AtributoXml(e, "grupoid") != procurado)
                return true;
            linhas.append(cpf + QStringLiteral(" - ") + AtributoXml(e, "nome"));
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro& e) {
        // The lines gathered before the damaged entry are kept, as in CarregarLista.
        Falha(QStringLiteral("CarregarCombobox"), e.FMensagem);
    }
    return linhas;
}

QStringList TContribuinteXML::CarregarCombobox()
{
    return CarregarLinhas(TLinhas::Todos, QString());
}

QStringList TContribuinteXML::CarregarListbox()
{
    return CarregarLinhas(TLinhas::Todos, QString());
}

QStringList TContribuinteXML::CarregarComboboxAnoAtual()
{
    return CarregarLinhas(TLinhas::AnoAtual, QString());
}

QStringList TContribuinteXML::CarregarIntegrantesGrupo(const QString& v_sGrupo)
{
    return CarregarLinhas(TLinhas::Grupo, v_sGrupo);
}

QStringList TContribuinteXML::CarregarIntegrantesGrupoCombo(const QString& v_sGrupo)
{
    return CarregarLinhas(TLinhas::Grupo, v_sGrupo);
}

// The rows follow the order of lvwOrigem, and a CPF given twice is printed twice. Each CPF is a
// full search that loads the store again, and the last one found or missed decides what the
// current fields hold afterwards.
Resultado<TDestinoImpresso> TContribuinteXML::Listar(const QStringList& lvwOrigem, bool v_bGrafico,
                                                     const QString& arquivoPdf)
{
    QList<TLinhaListagem> linhas;
    for (const QString& cpf : lvwOrigem) {
        // A successful search leaves the entry in the current fields, which the getters below
        // read.
        if (PesquisarCpf(cpf).isEmpty())
            continue;   // not in this store: skipped
        // The fourth column depends on the layout: the e-mail in the graphic one, the group id in
        // the text one.
        linhas.append({Nome(), TListagemImpressa::CpfImpresso(Cpf()), Telefone(),
                       v_bGrafico ? Email() : GrupoId()});
    }
    // The path lies in the folder of the store file and goes to Imprimir beside the one the caller
    // chose.
    const QString semImpressora = JuntarCaminho(
        {QFileInfo(FArquivo).absolutePath(), QStringLiteral("ListagemContribuintes.pdf")});
    return TListagemImpressa(v_bGrafico ? TLayoutListagem::Grafico : TLayoutListagem::Texto)
        .Imprimir(linhas, arquivoPdf, semImpressora);
}

Resultado<TDestinoImpresso> TContribuinteXML::ListarStatusDeclaracao(const QString& arquivoPdf)
{
    TDocumentoXmlLegado doc;
    // A store that cannot be loaded gives an empty destination and not a failure; a damaged entry
    // further down does fail.
    if (!doc.Carregar(FArquivo))
        return TDestinoImpresso{};
    QList<TLinhaListagem> linhas;
    bool algum = false;
    try {
        ParaCadaEntrada(doc.Lista(LISTA), [&](const pugi::xml_node& e) {
            // Set before the status test, so it records that the store has entries at all. A store
            // whose entries all lack a status still reaches Imprimir with no rows; one without
            // entries does not.
            algum = true;
            const pugi::xml_attribute fechado = e.attribute("fechado");
            // An entry without a status is left out here, although the field table reads an absent
            // "fechado" as "S".
            if (!fechado || EmBranco(QString::fromUtf8(fechado.value())).isEmpty())
                return true;
            const QString valor = QString::fromUtf8(fechado.value());
            // A status other than "S" or "N" keeps its row, with the last column empty.
            linhas.append({AtributoXml(e, "nome"),
                           TListagemImpressa::CpfImpresso(AtributoXml(e, "cpf")),
                           AtributoXml(e, "telefone"),
                           valor == u"S"   ? QStringLiteral("Fechada")
                           : valor == u"N" ? QStringLiteral("Em Aberto")
                                           : QString()});
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro& e) {
        return Resultado<TDestinoImpresso>::Falha(
            Falha(QStringLiteral("ListarStatusDeclaracao"), e.FMensagem).Erro());
    }
    if (!algum)
        return TDestinoImpresso{};
    const QString semImpressora = JuntarCaminho(
        {QFileInfo(FArquivo).absolutePath(), QStringLiteral("StatusDeclaracoes.pdf")});
    return TListagemImpressa(TLayoutListagem::Status).Imprimir(linhas, arquivoPdf, semImpressora);
}
