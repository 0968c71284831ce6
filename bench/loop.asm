#Korvalen 1.4.3.0
; The benchmark's loop: 40 rounds of 65535 passes through a body of loads, stores,
; arithmetic, a compare, a jump and the stack, about 23.6 million instructions in all.
; One value stays on the stack the whole run, so its usage is counted at every instruction.
          LDA 40        ; AX = rounds
          PUSH AX
          MOV CX,41     ; CX = passes of one round
          LDA 42
          ADD 43
          STA 42
          CMP 44
          PUSH AX
          POP BX
          JNE B
          NOP
          LOOP 3
          DEC 40        ; one round less
          JNE 2
          POP AX
          HLT
#40
101000
1111111111111111
0
1
101
