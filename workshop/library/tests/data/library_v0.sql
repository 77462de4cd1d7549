-- A library of the first format: no "metaData" (version 0), no image table, one catalog.
CREATE TABLE LibraryGuid (guid BLOB NOT NULL PRIMARY KEY, name TEXT, UNIQUE(name));
INSERT INTO LibraryGuid VALUES (X'00112233445566778899AABBCCDDEEFF', 'local');
CREATE TABLE catalogNames (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, columnOrder INTEGER);
INSERT INTO catalogNames (name, columnOrder) VALUES ('', 1);
CREATE TABLE materials (id BLOB NOT NULL PRIMARY KEY, _1 TEXT, _101 REAL, cat_1 INTEGER);
CREATE TABLE materialFields (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER,
    mandatory INTEGER, editable INTEGER, visible INTEGER, columnOrder INTEGER);
INSERT INTO materialFields VALUES (1, NULL, 3, 1, 1, 1, 1), (101, NULL, 8, 0, 1, 1, 2);
INSERT INTO materials VALUES (X'00112233445566778899AABBCCDDEEFF01000000', 'Granite', 120.5, 1),
    (X'00112233445566778899AABBCCDDEEFF02000000', 'Basalt', 99.0, 0);
CREATE TABLE nextIndex (tableName TEXT NOT NULL, library BLOB NOT NULL, next INTEGER, PRIMARY KEY (tableName, library));
INSERT INTO nextIndex VALUES ('materials', X'00112233445566778899AABBCCDDEEFF', 3);
