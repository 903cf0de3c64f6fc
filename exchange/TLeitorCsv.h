#pragma once

#include "exchange/TContato.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

class QIODevice;

// Reads contacts from a CSV file, one row at a time, through libcsv (RFC
// 4180: quoted fields with separators, quotes and line breaks inside). The
// separator (comma, semicolon or tab) is found in the header row; the
// encoding is UTF-8 with or without a byte-order mark, UTF-16 with one, and
// otherwise Windows-1252. Columns are found by their header names: this
// program's own export, Google Contacts' and Outlook's exports, in English
// and in Portuguese. Fields are kept as written (no trimming).
class TLeitorCsv
{
public:
    explicit TLeitorCsv(QIODevice *dispositivo);
    ~TLeitorCsv();
    TLeitorCsv(const TLeitorCsv &) = delete;
    TLeitorCsv &operator=(const TLeitorCsv &) = delete;

    // The next contact; false at the end, or on a failure that Erro() names.
    bool Proximo(TContato &contato);
    const QString &Erro() const { return m_erro; }
    const QStringList &Avisos() const { return m_avisos; }
    // Header names of the columns that were not used although they held data.
    QStringList ColunasIgnoradas() const;
    char Separador() const { return m_separador; }
    qint64 BytesLidos() const { return m_lidos; }

    enum Papel {
        Ignorada, NomeCompleto, Prenome, NomeMeio, Sobrenome, Prefixo, Sufixo,
        Ender1, Ender2, Ender3, Rua, Estendido, CaixaPostal, Cidade, Estado, CodigoPostal, Pais, Formatado,
        Empresa, Departamento, Telefone, TelefonePrincipal, Email, Notas
    };
    struct TColuna
    {
        TLeitorCsv::Papel Funcao = Ignorada;
        int Grupo = 0; // which address a column belongs to
    };
    // What a header name means; `comSobrenome` when the file also has a
    // surname column, where "Nome" is the given name.
    static TColuna Coluna(const QString &cabecalho, bool comSobrenome);

private:
    struct TParser;

    bool Inicia();
    bool LeRegistro(QList<QByteArray> &campos);
    void Alimenta();
    QString Decodifica(const QByteArray &bytes) const;
    void Monta(const QList<QByteArray> &campos, TContato &contato);
    // libcsv's callbacks.
    static void CampoLido(void *campo, size_t tamanho, void *leitor);
    static void RegistroLido(int terminador, void *leitor);

    QIODevice *m_dispositivo;
    std::unique_ptr<TParser> m_parser;
    bool m_iniciado = false;
    bool m_fimEntrada = false;
    bool m_utf8 = true;
    bool m_utf16 = false;
    QStringDecoder m_deUtf16;
    char m_separador = ',';
    QByteArray m_primeiroBloco;
    std::deque<QList<QByteArray>> m_registros;
    QList<QByteArray> m_campos; // the record being parsed
    std::vector<TColuna> m_colunas;
    QStringList m_cabecalhos;
    std::vector<bool> m_comDados;
    QString m_erro;
    QStringList m_avisos;
    qint64 m_lidos = 0;
    qint64 m_registro = 0;
    bool m_avisouColunas = false;
};
