      * The same work as the file-layer bench, on an indexed file of
      * GnuCOBOL (Berkeley DB underneath), for comparison.
      *   cobench OP    OP: write read range random rewrite delete scan
      * Records come from bench-in.dat (100-byte sequential records);
      * the indexed file is bench-cobol.dat; the count of records
      * read is shown at the end.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. COBENCH.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT MT-F ASSIGN TO "bench-cobol.dat"
               ORGANIZATION IS INDEXED ACCESS MODE IS DYNAMIC
               RECORD KEY IS MT-KEY
               ALTERNATE RECORD KEY IS MT-K1 =
                   MT-KMCD MT-YKFLG MT-SWDT MT-KEY
               ALTERNATE RECORD KEY IS MT-K2 =
                   MT-KMCD MT-YKFLG MT-SWDT MT-SEQN MT-SWNO MT-LNSUB
                   MT-KIND
               ALTERNATE RECORD KEY IS MT-K3 =
                   MT-SYCD MT-YKFLG MT-SWDT MT-KEY
               ALTERNATE RECORD KEY IS MT-K4 =
                   MT-SYCD MT-YKFLG MT-SWDT MT-SEQN MT-SWNO MT-LNSUB
                   MT-KIND
               ALTERNATE RECORD KEY IS MT-K5 = MT-SWDT MT-KEY
               FILE STATUS IS MT-ST.
           SELECT IN-F ASSIGN TO "bench-in.dat"
               ORGANIZATION IS SEQUENTIAL
               FILE STATUS IS IN-ST.
       DATA DIVISION.
       FILE SECTION.
       FD MT-F.
       01 MT-REC.
          05 MT-KMCD.
             10 MT-SYCD   PIC X(3).
             10 MT-HJCD   PIC X(3).
          05 MT-SWDT      PIC X(8).
          05 MT-KEY.
             10 MT-KIND   PIC X.
             10 MT-SWNO   PIC X(5).
             10 MT-LNSUB  PIC X(3).
          05 MT-SEQN      PIC X(3).
          05 MT-BODY      PIC X(67).
          05 MT-YKFLG     PIC X.
          05 MT-TAIL      PIC X(6).
       FD IN-F.
       01 IN-REC          PIC X(100).
       WORKING-STORAGE SECTION.
       01 MT-ST           PIC XX.
       01 IN-ST           PIC XX.
       01 OP              PIC X(10).
       01 N-DONE          PIC 9(9) VALUE 0.
       01 N-FAIL          PIC 9(9) VALUE 0.
       01 I               PIC 9(9).
       01 IN-EOF          PIC X VALUE "N".
       PROCEDURE DIVISION.
           ACCEPT OP FROM ARGUMENT-VALUE
           EVALUATE OP
             WHEN "write"   OPEN OUTPUT MT-F
             WHEN "rewrite" OPEN I-O MT-F
             WHEN "delete"  OPEN I-O MT-F
             WHEN OTHER     OPEN INPUT MT-F
           END-EVALUATE
           IF MT-ST NOT = "00"
              DISPLAY "open " MT-ST
              STOP RUN
           END-IF
           IF OP = "scan"
              PERFORM UNTIL MT-ST NOT = "00"
                 READ MT-F NEXT
                 IF MT-ST = "00" ADD 1 TO N-DONE END-IF
              END-PERFORM
           ELSE
              OPEN INPUT IN-F
              PERFORM UNTIL IN-EOF = "Y"
                 READ IN-F
                   AT END MOVE "Y" TO IN-EOF
                   NOT AT END PERFORM ONE-OP
                 END-READ
              END-PERFORM
              CLOSE IN-F
           END-IF
           CLOSE MT-F
           DISPLAY N-DONE " " N-FAIL
           STOP RUN.

       ONE-OP.
           MOVE IN-REC TO MT-REC
           EVALUATE OP
             WHEN "write"
               WRITE MT-REC
             WHEN "read"
               READ MT-F KEY IS MT-KEY
             WHEN "random"
               READ MT-F KEY IS MT-KEY
             WHEN "rewrite"
               REWRITE MT-REC
             WHEN "delete"
               DELETE MT-F RECORD
             WHEN "range"
               START MT-F KEY IS >= MT-K1
               PERFORM VARYING I FROM 1 BY 1
                       UNTIL I > 1000 OR MT-ST NOT = "00"
                  READ MT-F NEXT
                  IF MT-ST = "00" ADD 1 TO N-DONE END-IF
               END-PERFORM
               MOVE "00" TO MT-ST
               SUBTRACT 1 FROM N-DONE
           END-EVALUATE
           IF MT-ST = "00" OR MT-ST = "02"
              ADD 1 TO N-DONE
           ELSE
              ADD 1 TO N-FAIL
           END-IF.
