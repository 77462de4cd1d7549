-- Format 2: pictures live in the image store (field 51 of type 17), still without a scale.
CREATE TABLE metaData (key TEXT NOT NULL PRIMARY KEY, value BLOB);
INSERT INTO metaData VALUES ('version', CAST('2' AS BLOB)), ('minVersion', CAST('2' AS BLOB));
CREATE TABLE images (id INTEGER PRIMARY KEY AUTOINCREMENT, remove INTEGER, originalFileName TEXT);
CREATE TABLE LibraryGuid (guid BLOB NOT NULL PRIMARY KEY, name TEXT, UNIQUE(name));
INSERT INTO LibraryGuid VALUES (X'FFEEDDCCBBAA99887766554433221100', 'local');
CREATE TABLE catalogNames (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, columnOrder INTEGER);
INSERT INTO catalogNames (id, name, columnOrder) VALUES (1, '', 1), (3, 'Outdoor', -1);
CREATE TABLE materials (id BLOB NOT NULL PRIMARY KEY, _1 TEXT, _51 INTEGER, cat_1 INTEGER, cat_3 INTEGER);
CREATE TABLE materialFields (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER,
    mandatory INTEGER, editable INTEGER, visible INTEGER, columnOrder INTEGER);
INSERT INTO materialFields VALUES (1, NULL, 3, 1, 1, 1, 1), (51, NULL, 17, 0, 1, 1, 2);
INSERT INTO materials VALUES (X'FFEEDDCCBBAA9988776655443322110001000000', 'Granite', NULL, 1, 0),
    (X'FFEEDDCCBBAA9988776655443322110002000000', 'Basalt', NULL, 0, 1);
