-- Format 3: images with a scale; no cutting operations yet. Catalog 7 is inactive.
CREATE TABLE metaData (key TEXT NOT NULL PRIMARY KEY, value BLOB);
INSERT INTO metaData VALUES ('version', CAST('3' AS BLOB)), ('minVersion', CAST('2' AS BLOB));
CREATE TABLE images (id INTEGER PRIMARY KEY AUTOINCREMENT, remove INTEGER, originalFileName TEXT,
    scale REAL NOT NULL DEFAULT 1);
CREATE TABLE LibraryGuid (guid BLOB NOT NULL PRIMARY KEY, name TEXT, UNIQUE(name));
INSERT INTO LibraryGuid VALUES (X'0F1E2D3C4B5A69788796A5B4C3D2E1F0', 'local');
CREATE TABLE catalogNames (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, columnOrder INTEGER);
INSERT INTO catalogNames (id, name, columnOrder) VALUES (2, 'Kitchen', 1), (5, 'Bath', 2), (7, 'Old', -1);
CREATE TABLE materials (id BLOB NOT NULL PRIMARY KEY, _1 TEXT, cat_2 INTEGER, cat_5 INTEGER, cat_7 INTEGER);
CREATE TABLE materialFields (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER,
    mandatory INTEGER, editable INTEGER, visible INTEGER, columnOrder INTEGER);
INSERT INTO materialFields VALUES (1, NULL, 3, 1, 1, 1, 1);
INSERT INTO materials VALUES (X'0F1E2D3C4B5A69788796A5B4C3D2E1F001000000', 'Granite', 1, 0, 0),
    (X'0F1E2D3C4B5A69788796A5B4C3D2E1F002000000', 'Basalt', 0, 1, 1);
