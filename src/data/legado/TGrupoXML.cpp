// The legacy group store: every operation loads the file, works, saves when it changed
// something and keeps nothing loaded between calls.

#include "TGrupoXML.h"

#include <common/Log.h>

namespace {

// Keeps groups as items of an XML list and gives them back as current fields, a count or rows for
// the screens. Work on a known number goes through the item operations of TArmazemXmlLegado, while
// the search, the count and the counter reset open their own document for that one call. The
// current fields are the shared state: Incluir and Alterar write what they hold, Ler and Pesquisar
// replace it, and Importar relies on both. The list fillers take their rows from the file and
// leave those fields alone.
const QString SEM_GRUPO = QStringLiteral("Sem grupo definido");

}   // namespace

const TDescricaoArmazem& TGrupoXML::Forma()
{
    // The fields stand in the order of the CODIGO to EMAIL enum, because Campo and DefinirCampo go
    // by that position; adding or moving one means changing both.
    static const TDescricaoArmazem forma{{"Relacao", "Grupos", "TotalGrupos", "Grupo", "id"},
                                         {{"id", nullptr, ""},
                                          {"descricao", nullptr, ""},
                                          {"representante", nullptr, ""},
                                          {"reprid", nullptr, ""},
                                          {"email", nullptr, ""}},
                                         "TGrupoXML",
                                         "grupos"};
    return forma;
}

TGrupoXML::TGrupoXML(const QString& v_sArquivo) : TArmazemXmlLegado(v_sArquivo, Forma())
{
    GarantirArquivo();
}

Resultado<QString> TGrupoXML::Incluir()
{
    return IncluirItem(QStringLiteral("Incluir"));
}

ResultadoSimples TGrupoXML::Importar(const QString& v_sCaminho)
{
    const QString passo = QStringLiteral("Importar");
    TDocumentoXmlLegado outro;
    if (!outro.Carregar(v_sCaminho))
        return Falha(
            passo,
            QStringLiteral("Não foi possível ler o arquivo de grupos \"%1\".").arg(v_sCaminho));
    try {
        for (const pugi::xml_node& g :
             outro.Lista(Forma().Formato.Lista).children(Forma().Formato.Item)) {
            const int id = NumeroXml(AtributoXml(g, "id"));
            // Ler must come before LerCampos: it puts the stored values of a found group into the
            // current fields, and Alterar or Incluir has to write the imported ones.
            const bool existe = Ler(id);
            LerCampos(g);
            if (existe) {
                const ResultadoSimples alterado = Alterar(id);
                if (!alterado)
                    return alterado;
            } else {
                // An unknown number is not kept: with the counter at 3, an imported group 12 is
                // added as 4.
                const Resultado<QString> novo = Incluir();
                if (!novo)
                    return ResultadoSimples::Falha(novo.Erro());
            }
        }
    } catch (const TDocumentoXmlLegado::TErro& e) {
        return Falha(passo,
                     QStringLiteral("Arquivo de grupos \"%1\": %2").arg(v_sCaminho, e.FMensagem));
    }
    return ResultadoSimples();
}

bool TGrupoXML::Ler(int pID)
{
    const Resultado<bool> lido = LerItem(QString::number(pID), QStringLiteral("Ler"));
    return lido && lido.Valor();
}

ResultadoSimples TGrupoXML::Excluir(int pID)
{
    return ExcluirItem(QString::number(pID), QStringLiteral("Excluir"));
}

ResultadoSimples TGrupoXML::Alterar(int pID)
{
    return AlterarItem(QString::number(pID), QStringLiteral("Alterar"));
}

int TGrupoXML::TotalGrupos()
{
    TDocumentoXmlLegado doc;
    if (!Abrir(doc, QStringLiteral("TotalGrupos"), false))
        return 0;
    int total = 0;
    for (const pugi::xml_node& g : doc.Lista(Forma().Formato.Lista).children()) {
        // Without a name, children() also yields comments and text, so the type test counts
        // elements only, whatever they are called.
        if (g.type() == pugi::node_element)
            ++total;
    }
    return total;
}

QString TGrupoXML::Pesquisar(const QString& v_sReprId)
{
    const QString passo = QStringLiteral("Pesquisar");
    LimparCampos();
    TDocumentoXmlLegado doc;
    if (!Abrir(doc, passo, false))
        return {};
    try {
        for (const pugi::xml_node& g :
             doc.Lista(Forma().Formato.Lista).children(Forma().Formato.Item)) {
            // A group ahead of the match that lacks reprid ends the search with an error; those
            // after the match are not looked at. An empty v_sReprId matches a group whose reprid
            // is empty.
            if (AtributoXml(g, "reprid") != v_sReprId)
                continue;
            LerCampos(g);
            return Codigo();
        }
    } catch (const TDocumentoXmlLegado::TErro& e) {
        // Cleared again in case the error came while LerCampos was filling the fields.
        LimparCampos();
        Falha(passo, e.FMensagem);
    }
    return {};
}

ResultadoSimples TGrupoXML::ZerarIdGrupo()
{
    const QString passo = QStringLiteral("ZerarIdGrupo");
    TDocumentoXmlLegado doc;
    const ResultadoSimples aberto = Abrir(doc, passo, true);
    if (!aberto)
        return aberto;
    // The groups keep their numbers, so the next NovoItem hands out 0 + 1 = 1 even if a group 1 is
    // still listed.
    DefinirAtributoXml(doc.ListaOuNova(Forma().Formato.Lista), Forma().Formato.Contador,
                       QStringLiteral("0"));
    return Gravar(doc, passo);
}

QList<TLinhaListView> TGrupoXML::CarregarListView() const
{
    QList<TLinhaListView> linhas;
    ParaCadaItem(QStringLiteral("CarregarListView"), [&](const pugi::xml_node& g) {
        TLinhaListView linha;
        linha.Caption = AtributoXml(g, "id");
        linha.SubItens = {AtributoXml(g, "descricao"), AtributoXml(g, "representante"),
                          AtributoXml(g, "email")};
        linha.ImagensSubItens = {-1, -1, -1};
        // Appended only once its attributes have been read, so a group lacking one leaves no
        // partial row.
        linhas.append(linha);
    });
    return linhas;
}

QList<TGrupoListView> TGrupoXML::CarregarGroupListView() const
{
    // Put in before the file is read, so this header is there even when reading fails; 0 is also
    // the GrupoId a TLinhaListView starts with.
    QList<TGrupoListView> grupos{{SEM_GRUPO, 0}};
    ParaCadaItem(QStringLiteral("CarregarGroupListView"), [&](const pugi::xml_node& g) {
        grupos.append({AtributoXml(g, "descricao"), NumeroXml(AtributoXml(g, "id"))});
    });
    return grupos;
}

QStringList TGrupoXML::Linhas() const
{
    QStringList linhas;
    ParaCadaItem(QStringLiteral("CarregarCombobox"), [&](const pugi::xml_node& g) {
        linhas.append(AtributoXml(g, "id") + QStringLiteral(" - ") + AtributoXml(g, "descricao"));
    });
    return linhas;
}

QStringList TGrupoXML::CarregarCombobox() const
{
    return QStringList{QStringLiteral("0 - ") + SEM_GRUPO} + Linhas();
}

QStringList TGrupoXML::CarregarListbox() const
{
    return Linhas();
}
