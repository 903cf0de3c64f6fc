// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TColunaCsv.h"
#include "exchange/TContato.h"
#include "exchange/TContatoDeCsv.h"
#include "exchange/TDivisorCsv.h"
#include "base/TRelatoProgresso.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;

// Reads contacts from a CSV file, one row at a time. The separator (comma,
// semicolon or tab) is found in the header row; the header is the first of
// the first few lines that names a known column, since some exports put a
// note before it. The encoding is UTF-8 with or without a byte-order mark,
// and otherwise Windows-1252; a UTF-16 file comes already decoded to UTF-8
// (TFormatoTroca). Columns are found by their header names: this program's
// own export, the exports of the common mail and address-book programs, in
// English and in Portuguese, and plain lower-case names. Fields are kept as written (no trimming), less the
// apostrophe that kept a spreadsheet from taking a text for a formula.
// Memory does not grow with the input: of each field only what can reach a
// card and the summary is kept.
class TLeitorCsv
{
public:
    // Bytes kept of each field, and columns of a row.
    static constexpr qsizetype MaxBytesCampo = 1024;
    static constexpr qsizetype MaxColunas = 1024;

    // `relato` hears how far the reading got after each block read, so that
    // a row of a gigabyte still shows progress and can be stopped.
    explicit TLeitorCsv(QIODevice *dispositivo, TRelatoProgresso relato = {});
    ~TLeitorCsv();
    TLeitorCsv(const TLeitorCsv &) = delete;
    TLeitorCsv &operator=(const TLeitorCsv &) = delete;

    // The next contact; false at the end, when the user stopped (Parado()),
    // or on a failure that Erro() names.
    bool Proximo(TContato &contato);
    const QString &Erro() const { return m_erro; }
    bool Parado() const { return m_parado; }
    const QStringList &Avisos() const { return m_avisos; }
    // Header names of the columns that were not used although they held data.
    QStringList ColunasIgnoradas() const;
    char Separador() const { return m_separador; }
    qint64 BytesLidos() const { return m_lidos; }

private:
    using TColuna = TColunaCsv;
    using Papel = TColunaCsv::Papel;
    using enum TColunaCsv::Papel;

    bool Inicia();
    bool DetectaCodificacao();
    void ProcuraCabecalho();
    bool LeRegistro();
    bool Alimenta();
    QString Decodifica(qsizetype campo) const;
    QString Decodifica(QByteArrayView bytes) const;
    void Monta(TContato &contato);

    QIODevice *m_dispositivo;
    TRelatoProgresso m_relato;
    std::unique_ptr<TDivisorCsv> m_divisor;
    bool m_iniciado = false;
    bool m_fimEntrada = false;
    bool m_parado = false;
    bool m_utf8 = true;
    char m_separador = ',';
    QByteArray m_bloco;
    qsizetype m_posicao = 0;
    std::vector<TColuna> m_colunas;
    TContatoDeCsv m_contato;
    QStringList m_cabecalhos;
    std::vector<bool> m_comDados;
    QString m_erro;
    QStringList m_avisos;
    qint64 m_lidos = 0;
    qint64 m_registro = 0;
    bool m_avisouColunas = false;
    bool m_proprio = false; // this program's own columns: an empty Nome stays empty
};
