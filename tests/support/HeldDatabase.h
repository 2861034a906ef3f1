#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Another program's hold on an SQLite file, through a connection of the test's own, for as
// long as the object lives or until release(): either the whole file, which keeps every other
// connection from reading it too, or only its writing.
class HeldDatabase {
public:
    enum class Hold { WholeFile, Writing };

    HeldDatabase(const QString& path, Hold hold)
        : m_name(QStringLiteral("held-by-another-program")) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        m_held = database.open();
        QSqlQuery query(database);
        const QStringList statements =
            hold == Hold::WholeFile
                ? QStringList{QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"),
                              QStringLiteral("BEGIN EXCLUSIVE"),
                              QStringLiteral("CREATE TABLE IF NOT EXISTS held_by_another (x INTEGER)")}
                : QStringList{QStringLiteral("BEGIN IMMEDIATE"),
                              QStringLiteral("CREATE TABLE IF NOT EXISTS held_by_another (x INTEGER)")};
        for (const QString& statement : statements)
            m_held = m_held && query.exec(statement);
    }
    ~HeldDatabase() { release(); }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    // Whether the hold was taken.
    bool isHeld() const { return m_held; }

    // Gives the file back as it was: what the hold wrote is rolled back.
    void release() {
        if (!QSqlDatabase::contains(m_name))
            return;
        {
            QSqlDatabase database = QSqlDatabase::database(m_name, false);
            QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
            database.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        m_held = false;
    }

private:
    QString m_name;
    bool m_held = false;
};
