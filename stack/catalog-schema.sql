-- The catalogue database, its read-only account and the table the program searches.
-- catalog-start puts the names of stack/catalog-account in for @DATABASE@, @USER@ and
-- @PASSWORD@.
-- Names are compared in binary so that "equal, case aside" means exactly that once both
-- sides are upper-cased: no accent folding, no padding.
CREATE DATABASE @DATABASE@ CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin;

CREATE USER '@USER@'@'%' IDENTIFIED BY '@PASSWORD@';
GRANT SELECT ON @DATABASE@.* TO '@USER@'@'%';

-- Read by position: 0 id, 1 name, 2 description, 3 company, 4 copyright, 5 version,
-- 6 language, 7 size in KB, 8 release date, 9 the lowercase hexadecimal SHA-256 of the
-- file that the download server sends for the row (NULL: none listed). Rows stay in id order, grouped by name. Both
-- searches compare UPPER(dllname), which no index serves, so there is none beyond the key.
CREATE TABLE @DATABASE@.fdb_dlls (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    dllname VARCHAR(255) NOT NULL,
    description VARCHAR(255) NOT NULL,
    company VARCHAR(255) NOT NULL,
    copyright VARCHAR(255) NOT NULL,
    version VARCHAR(64) NOT NULL,
    language VARCHAR(64) NOT NULL,
    size INT UNSIGNED NOT NULL,
    release_date DATE NULL,
    sha256 CHAR(64) NULL
) ENGINE = InnoDB;
